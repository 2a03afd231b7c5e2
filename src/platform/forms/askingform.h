#pragma once
// The window that asks for something at this moment: the form whose Load
// event runs now (the innermost), else the desktop's active form; null when
// neither.

namespace platform {

class Form;
Form *askingForm();

} // namespace platform
