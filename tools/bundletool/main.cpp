/*
 * Passes the arguments after the program name to bundletool::Run and returns its exit code.
 */
#include "tools/bundletool/BundleTool.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return bundletool::Run(arguments, std::cout, std::cerr);
}
