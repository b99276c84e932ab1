#include "engine/log/Log.h"

int main()
{
    engine::Logger::Write(engine::LogLevel::Info, "[varnholt] starting");
    return 0;
}
