// The clipboard's text through the clipboard API, as a program would use it.
#pragma once

#include <string>

namespace kel::host {

bool SetClipboardTextViaApi(const std::string& text, std::string* error);
// *present is false when the clipboard holds no text; false only when the
// clipboard can not be opened.
bool GetClipboardTextViaApi(std::string* text, bool* present, std::string* error);

}  // namespace kel::host
