#pragma once
// The process-wide event bus: callbacks registered under a topic string, called in registration
// order by a post on that topic. Persists across scene changes; a copy placed in a later scene
// destroys itself at creation.
#include <any>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/CallBackObserver.h"
#include "shell/GameSingleton.h"
#include "shell/ObserverKey.h"

class Observer : public GameSingleton<Observer> {
public:
    struct TopicHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Topic (exact, case-sensitive) -> registrations in order. A topic's list is never removed.
    std::unordered_map<std::string, std::vector<CallBackObserver>, TopicHash, std::equal_to<>> dictObserver;

    void Awake() override;

    void AddObserver(std::string_view topicName, const CallBackObserver& callbackObserver);
    // Removes the first equal record; nothing happens when none is registered.
    void RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver);
    void Notify(std::string_view topicName, const std::any& Data);
    void Notify(std::string_view topicName);

    // The topic's list, created empty on first mention.
    std::vector<CallBackObserver>& CreateListObserverForTopic(std::string_view topicName);

private:
    int posting_ = 0;                                    // nesting depth of Notify
    std::deque<std::vector<CallBackObserver>> scratch_;  // deque: growing it keeps outer levels in place
};
