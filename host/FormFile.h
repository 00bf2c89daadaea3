// The form file: a caption, a client size and the controls, each with its
// ProgID, name, rectangle and property bag, one `Key = value` per line:
//
//   KelGridForm 1
//   Caption = "W-2 Wage and Tax Statement"
//   ClientWidth = 640
//   ClientHeight = 360
//   Begin KELGRID.KelGridCtrl.1 Grid1
//     Left = 8
//     Top = 8
//     Width = 624
//     Height = 344
//     NumRows = 6
//     Column1Desc = "Employer"
//   End
//
// Blank lines are ignored; indentation is free. Keys are kept verbatim and
// in order (their case matters), values are Literals. WriteForm writes this
// layout exactly, so a form it wrote reads back and writes out byte for byte.
#pragma once

#include "Literal.h"

#include <string>
#include <string_view>
#include <vector>

namespace kel::host {

// Lines are where a read form had the item (0 for one made otherwise); they
// serve errors only and take no part in comparisons.
struct FormProperty {
  std::string key;
  Literal value;
  int line = 0;
  bool operator==(const FormProperty& o) const { return key == o.key && value == o.value; }
};

struct FormControl {
  std::string progId;
  std::string name;
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<FormProperty> properties;  // the control's property bag, in order
  int line = 0;                          // its Begin line
  bool operator==(const FormControl& o) const {
    return progId == o.progId && name == o.name && left == o.left && top == o.top && width == o.width &&
           height == o.height && properties == o.properties;
  }
  // The line of the property `key`, or the Begin line without one.
  int LineOf(std::string_view key) const;
};

struct Form {
  std::string caption;
  int clientWidth = 0;
  int clientHeight = 0;
  std::vector<FormControl> controls;

  // NULL when no control has that name (names compare exactly).
  FormControl* FindControl(std::string_view name);
  bool operator==(const Form&) const = default;
};

// Parses form text; `fileName` only names the file in errors, which read
// "FILE:LINE: reason". Sizes (the client area, a control's width and
// height) are at most kMaxExtent, the largest window there can be.
constexpr int kMaxExtent = 32767;
bool ParseForm(std::string_view text, const std::string& fileName, Form* form, std::string* error);

// The form's text, or false with the reason when something in it can not be
// written so that it reads back (a bad name or key, a duplicate).
bool WriteForm(const Form& form, std::string* text, std::string* error);

bool LoadFormFile(const std::string& path, Form* form, std::string* error);
// Writes a temporary file beside `path` and renames it into place: the file
// is either the old one or the whole new one.
bool SaveFormFile(const std::string& path, const Form& form, std::string* error);

}  // namespace kel::host
