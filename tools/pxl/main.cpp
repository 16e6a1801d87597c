// pxl-list FILE: a readable listing of a PCL XL printer job.
#include <iostream>
#include <string>
#include <vector>

#include "pxl/listing.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return pxl::RunListCommand(arguments, std::cout, std::cerr);
}
