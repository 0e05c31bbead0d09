/*
 * Passes the command line to KavrinoCore::runProgram and returns its result.
 */
#include "engine/KavrinoCore.h"

int main(int argc, char* argv[])
{
    return Kavrino::KavrinoCore::runProgram(argc, argv);
}
