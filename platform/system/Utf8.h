#pragma once

#include <cstddef>
#include <string_view>

// Length of the UTF-8 sequence that starts at text[pos]: 1 to 4 for a valid
// character, 1 for a byte that begins no valid character (it then stands for
// itself, as a decoder with replacement characters treats it).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// The longest prefix of text that is at most maxBytes long and ends on a
// character boundary.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);
