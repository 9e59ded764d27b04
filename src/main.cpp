/*
 * Hands the arguments to qv::_Main and returns its result as the exit code.
 */
#include "core/Startup.h"

int main(int argc, char **argv)
{
    return qv::_Main(argc, argv);
}
