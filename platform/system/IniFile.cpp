#include "IniFile.h"

#include "platform/system/Utf8.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

constexpr int End = std::char_traits<char>::eof();

bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The file's bytes one at a time, after its UTF-8 byte-order mark if it has
// one. Lines are read byte by byte and never held whole, so that a line of
// any length costs no more memory than the name and the value looked for.
class ByteReader {
public:
    explicit ByteReader(std::streambuf& in) : in_(in)
    {
        char head[3];
        const std::streamsize read = in_.sgetn(head, sizeof head);
        if (read != 3 || std::memcmp(head, "\xEF\xBB\xBF", 3) != 0)
            head_.assign(head, read > 0 ? std::size_t(read) : 0);
    }

    int Next()
    {
        if (headRead_ < head_.size())
            return static_cast<unsigned char>(head_[headRead_++]);
        return in_.sbumpc();
    }

private:
    std::streambuf& in_;
    std::string head_; // the first bytes, where they are no byte-order mark
    std::size_t headRead_ = 0;
};

// A stretch of a line without the blanks at either end. Only its first bytes
// are kept; its length and its last byte are known whatever its length.
class TrimmedText {
public:
    explicit TrimmedText(std::size_t keep) : keep_(keep) {}

    void Add(char c)
    {
        if (seen_ == 0 && IsBlank(c))
            return;
        if (kept_.size() < keep_)
            kept_.push_back(c);
        ++seen_;
        if (!IsBlank(c)) {
            length_ = seen_;
            last_ = c;
        }
    }
    std::size_t Length() const { return length_; }
    bool Whole() const { return length_ <= kept_.size(); }
    // The stretch as far as it was kept: all of it where Whole().
    std::string_view Kept() const { return std::string_view(kept_).substr(0, length_); }
    char Last() const { return last_; }

private:
    std::size_t keep_;
    std::string kept_;
    std::size_t seen_ = 0;   // bytes from the first non-blank one on
    std::size_t length_ = 0; // up to and including the last non-blank byte
    char last_ = 0;
};

int SkipBlanks(ByteReader& in)
{
    int c;
    do
        c = in.Next();
    while (IsBlank(c));
    return c;
}

void SkipLine(ByteReader& in)
{
    int c;
    do
        c = in.Next();
    while (c != End && c != '\n');
}

// Adds the bytes up to stop, the line's end or the file's end to text;
// returns the byte that ended them.
int ReadUntil(ByteReader& in, int stop, TrimmedText& text)
{
    for (int c = in.Next();; c = in.Next()) {
        if (c == End || c == '\n' || c == stop)
            return c;
        text.Add(static_cast<char>(c));
    }
}

// A name no longer than wanted is kept whole; a longer one can't match.
TrimmedText NameLike(const std::string& wanted)
{
    return TrimmedText(wanted.size() + 1);
}

bool Matches(const TrimmedText& name, const std::string& wanted)
{
    return name.Whole() && SameName(name.Kept(), wanted);
}

// The rest of a section header line, after its "[": whether it names the
// section wanted.
bool ReadSectionHeader(ByteReader& in, const std::string& section)
{
    TrimmedText name = NameLike(section);
    if (ReadUntil(in, ']', name) == ']')
        SkipLine(in);
    return Matches(name, section);
}

// The value as ReadString gives it: without a pair of enclosing quotes, and
// cut to MaxValueBytes at a character boundary.
std::string ValueOf(const TrimmedText& value)
{
    std::string_view text = value.Kept();
    const bool enclosed =
        value.Length() >= 2 && (text.front() == '"' || text.front() == '\'') && value.Last() == text.front();
    if (enclosed) {
        text.remove_prefix(1);
        if (value.Whole())
            text.remove_suffix(1);
    }
    return std::string(Utf8Prefix(text, TIniFile::MaxValueBytes));
}

// The rest of a "name = value" line whose first non-blank byte is first: its
// value where the name is key, nothing otherwise.
std::optional<std::string> ReadEntry(ByteReader& in, int first, const std::string& key)
{
    TrimmedText name = NameLike(key);
    int c = first;
    if (c != '=') {
        name.Add(static_cast<char>(c));
        c = ReadUntil(in, '=', name);
    }
    if (c != '=')
        return std::nullopt; // no "=": the line has ended
    if (!Matches(name, key)) {
        SkipLine(in);
        return std::nullopt;
    }
    // Room for an opening quote and for the bytes of a character that
    // begins before the cut, so that the cut can tell whether it is whole.
    TrimmedText value(TIniFile::MaxValueBytes + 5);
    ReadUntil(in, '\n', value);
    return ValueOf(value);
}

// The value of key in section, where the file holds it.
std::optional<std::string> ReadFrom(std::streambuf& file, const std::string& section, const std::string& key)
{
    ByteReader in(file);
    bool inSection = false;
    for (int c = SkipBlanks(in); c != End; c = SkipBlanks(in)) {
        if (c == '\n')
            continue;
        if (c == ';') {
            SkipLine(in);
            continue;
        }
        if (c == '[') {
            if (inSection)
                break; // the first section of that name is the one that counts
            inSection = ReadSectionHeader(in, section);
            continue;
        }
        if (!inSection) {
            SkipLine(in);
            continue;
        }
        if (auto value = ReadEntry(in, c, key))
            return value;
    }
    return std::nullopt;
}

} // namespace

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    std::ifstream file(fileName_, std::ios::binary);
    if (!file)
        return defaultValue;
    // The file buffer throws where the system refuses a read (a folder of
    // that name, an I/O error): the file then counts as missing.
    try {
        return ReadFrom(*file.rdbuf(), section, key).value_or(defaultValue);
    } catch (const std::ios_base::failure&) {
        return defaultValue;
    }
}
