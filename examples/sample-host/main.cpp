/*
 * Hands the command line, without the program name, and the standard streams to runSampleHost.
 */
#include "SampleHost.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return samplehost::runSampleHost(arguments, std::cin, std::cout, std::cerr);
}
