// Any bytes as Config.Ini. Reading never fails; a value read from the file
// is at most TIniFile::MaxValueBytes long, is a piece of the file, and ends
// on a character boundary of the file's text (Utf8SequenceLength: a byte that
// begins no valid character is a character of its own).
//
// Input: the file's bytes.

#include "FuzzCheck.h"
#include "platform/system/IniFile.h"
#include "platform/system/Utf8.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The file, in memory: rewritten for every input, opened by its name.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("Config.Ini", 0)), name_("/proc/self/fd/" + std::to_string(fd_))
    {
        Require(fd_ >= 0, "a memory file can be made");
    }
    void Write(const uint8_t* data, size_t size)
    {
        Require(ftruncate(fd_, 0) == 0 && pwrite(fd_, data, size, 0) == ssize_t(size), "the memory file is written");
    }
    const std::string& Name() const { return name_; }

private:
    int fd_;
    std::string name_;
};

// Whether value occurs in file at a place from which reading the file's
// characters reaches the end of value exactly.
bool EndsOnACharacterBoundary(std::string_view file, std::string_view value)
{
    for (auto at = file.find(value); at != std::string_view::npos; at = file.find(value, at + 1)) {
        std::size_t pos = at;
        while (pos < at + value.size())
            pos += Utf8SequenceLength(file, pos);
        if (pos == at + value.size())
            return true;
    }
    return false;
}

const char* const Absent = "\x01(absent)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryFile file;
    file.Write(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TIniFile ini(file.Name());
    const char* const names[][2] = {{"HTTP", "MsdsURL"}, {"Connection", "User ID"}};
    for (const auto& [section, key] : names) {
        const std::string value = ini.ReadString(section, key, Absent);
        if (value == Absent)
            continue;
        Require(value.size() <= TIniFile::MaxValueBytes, "the value read is at most MaxValueBytes long");
        Require(text.find(value) != std::string_view::npos, "the value read comes from the file");
        Require(EndsOnACharacterBoundary(text, value), "the value read never ends inside a character");
    }
    return 0;
}
