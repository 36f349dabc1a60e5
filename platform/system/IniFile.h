#pragma once

#include <string>

// Reads single values of an INI file, with the rules of the classic profile
// functions: a missing file, section or key gives the default; a key with an
// empty value gives an empty text; a value is cut to its first 2,047 bytes
// (at a character boundary); reading never fails: a file that can't be read
// counts as missing.
//
// Beyond those: section and key names match without regard to ASCII letter
// case; blanks around names and values are dropped; a value enclosed in a pair
// of matching quotes loses them; lines starting with ";" are comments; where
// a section or key occurs twice, the first one counts; a UTF-8 byte-order mark
// is skipped; CR LF and LF line ends are both accepted; a line may be of
// any length.
class TIniFile {
public:
    static constexpr std::size_t MaxValueBytes = 2047;

    explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;

private:
    std::string fileName_;
};
