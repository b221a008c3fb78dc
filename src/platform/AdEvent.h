#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace od {

// An ad network's event: handlers run in the order they subscribed. A handler may release the
// ad that raised the event: the others of that raise still run, from a copy of the list.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool empty() const { return handlers_.empty(); }

    // Raised by the network only.
    void Raise(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace od
