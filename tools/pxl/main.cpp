// pxl-list FILE: a readable listing of a PCL XL printer job.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "pxl/listing.h"
#include "pxl/standard_output.h"

int main(int argc, char** argv) {
    // A listing piped into a program that stops reading fails as a write, not by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    pxl::StandardOutput output;
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return pxl::FinishStandardOutput(output, "pxl-list", pxl::RunListCommand(arguments, std::cout, std::cerr));
}
