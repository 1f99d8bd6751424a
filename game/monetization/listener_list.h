#pragma once
// A list of (object, operation) listeners, called in the order they were added. A pair is
// identified by its object and operation, so removing a pair equal to one added earlier takes
// that one out. Raising calls a snapshot, so a listener may add or remove pairs meanwhile.
// Objects are held weakly: a pair whose object has been destroyed is skipped, never called.
//
//   MyPkgManager::GiveEarnedReward.add(*this, &NewBehaviourScript::GiveEarnedReward);
//   MyPkgManager::GiveEarnedReward.raise("admob");

#include "engine/core/object.h"

#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

template <typename... Args>
class ListenerList {
public:
    template <typename C>
    void add(C& object, void (C::*operation)(Args...)) {
        pairs_.push_back({eng::RefBase(&object), keyOf(operation),
                          [&object, operation](Args... args) { (object.*operation)(args...); }});
    }
    /// Removes the first pair equal to (object, operation); nothing if there is none.
    template <typename C>
    void remove(C& object, void (C::*operation)(Args...)) {
        const eng::RefBase ref(&object);
        const Key key = keyOf(operation);
        for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
            if (it->object == ref && it->key == key) {
                pairs_.erase(it);
                return;
            }
        }
    }
    void raise(Args... args) const {
        const std::vector<Pair> snapshot = pairs_;
        for (const Pair& p : snapshot)
            if (p.object.raw()) p.call(args...);
    }
    size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }
    void clear() { pairs_.clear(); }

private:
    struct Key {
        std::type_index type = typeid(void);
        std::string bytes;
        bool operator==(const Key&) const = default;
    };
    struct Pair {
        eng::RefBase object;
        Key key;
        std::function<void(Args...)> call;
    };

    /// Member-function pointers of different classes do not compare, so the key is the
    /// pointer's type and bytes.
    template <typename M>
    static Key keyOf(M operation) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &operation, sizeof(M));
        return {typeid(M), std::move(bytes)};
    }

    std::vector<Pair> pairs_;
};
