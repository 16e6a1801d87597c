/*
 * Loads a whole input into a string under a byte limit: standard input in chunks when the name is
 * "-", any other through standin::ReadHostFile. The bool form of ReadInputFile does the work and
 * leaves a fault in `error`; the other form raises that text as DescriptionError.
 * InputCanBeReadAgain reads no content and judges by the file's status.
 */
#include "descriptions/input_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "descriptions/json_fields.h"
#include "standin/files.h"

namespace host {

namespace {

std::string TooLarge(const std::filesystem::path& file, const InputLimit& limit)
{
    return DescriptionFileName(file) + ": is larger than " + standin::HostFileSizeText(limit.bytes) +
           ", the most " + limit.holder + " may hold";
}

bool ReadStandardInput(const InputLimit& limit, std::string& bytes, std::string& error)
{
    bytes.clear();
    std::string chunk(64 * 1024, '\0');
    // A last chunk that comes short makes read() false, so gcount() is what lets its bytes in: 100
    // KiB arrives as 64 and then 36.
    while (std::cin.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || std::cin.gcount() > 0) {
        const auto got = static_cast<std::size_t>(std::cin.gcount());
        // Tested before the append, so `bytes` never outgrows the limit.
        if (bytes.size() + got > limit.bytes) {
            bytes.clear();
            error = TooLarge("-", limit);
            return false;
        }
        bytes.append(chunk.data(), got);
    }
    if (std::cin.bad()) {
        bytes.clear();
        error = "standard input: cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool ReadInputFile(const std::filesystem::path& file, const InputLimit& limit, std::string& bytes,
                   std::string& error)
{
    if (file == "-") {
        return ReadStandardInput(limit, bytes, error);
    }
    std::string why;
    if (standin::ReadHostFile(file, bytes, limit.bytes, why)) {
        return true;
    }
    // The reason's wording picks the message: one that starts with "is larger" gives way to
    // TooLarge's, which names the holder.
    error = why.rfind("is larger", 0) == 0 ? TooLarge(file, limit) : file.string() + ": " + why;
    return false;
}

std::string ReadInputFile(const std::filesystem::path& file, const InputLimit& limit)
{
    std::string bytes;
    std::string error;
    if (!ReadInputFile(file, limit, bytes, error)) {
        throw DescriptionError(error);
    }
    return bytes;
}

bool InputCanBeReadAgain(const std::filesystem::path& file, const InputLimit& limit)
{
    struct stat status {};
    if (file == "-" || ::stat(file.c_str(), &status) != 0) {
        return false;  // a file that cannot be looked at says why when it is read
    }
    // Tested ahead of S_ISREG, which a folder fails too, so that a folder raises instead of
    // answering false.
    if (S_ISDIR(status.st_mode)) {
        throw DescriptionError(file.string() + ": is a folder, not a file");
    }
    if (!S_ISREG(status.st_mode)) {
        return false;
    }
    if (static_cast<std::uint64_t>(status.st_size) > limit.bytes) {
        throw DescriptionError(TooLarge(file, limit));
    }
    return true;
}

}  // namespace host
