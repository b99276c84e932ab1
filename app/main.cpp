/*
 * Hands the command line to RunClient and returns its result.
 */
#include "app/ClientApp.h"

int main(int argc, char** argv)
{
    return RunClient(argc, argv);
}
