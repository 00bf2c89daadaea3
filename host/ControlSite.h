// One control on the form: the container's side of it. It creates the
// control through the registry from its ProgID, hands it the form's
// property bag, activates it in place as a child window of the form, and
// reaches it by automation for the script.
#pragma once

#include "FormFile.h"
#include "Literal.h"
#include "Script.h"

#include <platform/Types.h>

#include <memory>
#include <string>
#include <vector>

namespace kel::host {

class ControlSite {
 public:
  // Creates, loads and activates the control inside `form`; NULL with the
  // reason in *error and the form line it concerns in *line.
  static std::unique_ptr<ControlSite> Create(const FormControl& control, HWND form, std::string* error, int* line);
  virtual ~ControlSite() = default;

  virtual const std::string& Name() const = 0;
  // The control's own window (its client area is what click X Y means).
  virtual HWND Window() const = 0;
  // Asks the control to draw itself into its window (the container's draw).
  virtual bool Draw() = 0;

  // Automation by name. `*hasValue` is false for an empty result.
  virtual bool GetProperty(const std::string& name, Literal* value, bool* hasValue, std::string* error) = 0;
  virtual bool PutProperty(const std::string& name, const Literal& value, std::string* error) = 0;
  virtual bool CallMethod(const std::string& name, const std::vector<Literal>& args, Literal* result, bool* hasValue,
                          std::string* error) = 0;
  virtual bool DoVerb(VerbKind verb, std::string* error) = 0;

  // The control's current property bag and rectangle, into the form.
  virtual bool Save(FormControl* into, std::string* error) = 0;
  // Releases the control (its window goes with it).
  virtual void Close() = 0;
};

}  // namespace kel::host
