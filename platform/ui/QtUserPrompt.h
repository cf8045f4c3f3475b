#pragma once
// The library's way of asking the user (UserPrompt.h) with Qt message boxes: TApplication's
// Initialize installs it. The notifier is shown as a message box of the same kind and buttons.

#include <memory>

#include "UserPrompt.h"

namespace vux {

std::unique_ptr<TUserPrompt> MakeQtUserPrompt();

} // namespace vux
