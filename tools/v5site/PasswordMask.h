// Settings fit for other people's eyes.
#pragma once

#include <string>
#include <string_view>

namespace v5site {

// The text, a connection string or any other setting, with *** for every value whose name ends in "pwd", "password",
// "passwd" or "secret" (in any case), also within values that hold connection strings of their own, and for the secret
// of every address "scheme://user:secret@host". Values may be quoted or braced and then hold semicolons; a quote that
// is never closed reaches to the end of the text. In doubt more is hidden: nesting deeper than 8 values altogether,
// and of an address everything up to the last @ before a blank or double quote, or what stands where the port would and
// is no number.
std::wstring MaskPasswords(std::wstring_view text);

}  // namespace v5site
