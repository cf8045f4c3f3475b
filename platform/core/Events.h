#pragma once
// Event handler types shared by every component. An event is raised only when a handler is
// assigned; an empty std::function means "not assigned".

#include <functional>

namespace vux {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

} // namespace vux
