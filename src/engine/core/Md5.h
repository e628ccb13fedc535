#pragma once
#include <string>
#include <string_view>

namespace engine {

// MD5 digest of the bytes of `text` (UTF-8), as 32 lower-case hexadecimal digits.
std::string Md5(std::string_view text);

}  // namespace engine
