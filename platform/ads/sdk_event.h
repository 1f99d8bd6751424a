#pragma once
// A notification an SDK object raises, with any number of subscribed handlers. Raising calls
// a snapshot of the handlers, so a handler may subscribe, clear, or drop the object itself.

#include <functional>
#include <utility>
#include <vector>

namespace ads {

template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void raise(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ads
