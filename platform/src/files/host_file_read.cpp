#include <fstream>
#include <iterator>

#include "standin/files.h"

namespace standin {

bool ReadHostFile(const std::filesystem::path& file, std::vector<BYTE>& bytes)
{
    bytes.clear();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        // Not a file with a size (a pipe): read as it comes.
        in.clear();
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() != size) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace standin
