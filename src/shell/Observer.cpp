#include "shell/Observer.h"

#include <algorithm>

void Observer::Awake() {
    dontDestroyOnLoad = true;
    GameSingleton::Awake();
}

std::vector<CallBackObserver>& Observer::CreateListObserverForTopic(std::string_view topicName) {
    auto it = dictObserver.find(topicName);
    if (it == dictObserver.end())
        it = dictObserver.emplace(std::string(topicName), std::vector<CallBackObserver>{}).first;
    return it->second;
}

void Observer::AddObserver(std::string_view topicName, const CallBackObserver& callbackObserver) {
    auto& list = CreateListObserverForTopic(topicName);
    // Drop records of receivers that went without unregistering, so a forgetful receiver cannot
    // grow the list scene after scene.
    list.erase(std::remove_if(list.begin(), list.end(), [](const CallBackObserver& c) { return !c.alive(); }),
               list.end());
    list.push_back(callbackObserver);
}

void Observer::RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver) {
    auto& list = CreateListObserverForTopic(topicName);
    auto it = std::find(list.begin(), list.end(), callbackObserver);
    if (it != list.end()) list.erase(it);
}

void Observer::Notify(std::string_view topicName, const std::any& Data) {
    auto& list = CreateListObserverForTopic(topicName);
    // Walk a snapshot: a callback that adds or removes on this topic cannot move the list under
    // the walk. Records added during the post wait for the next one. One scratch list per nesting
    // level (a callback may post again), kept between posts so steady-state posts allocate nothing.
    if (scratch_.size() <= static_cast<size_t>(posting_)) scratch_.emplace_back();
    std::vector<CallBackObserver>& snapshot = scratch_[static_cast<size_t>(posting_)];
    snapshot.assign(list.begin(), list.end());
    ++posting_;
    for (size_t i = 0; i < snapshot.size(); ++i) snapshot[i].Invoke(Data);
    --posting_;
    snapshot.clear();
}

void Observer::Notify(std::string_view topicName) {
    static const std::any empty;
    Notify(topicName, empty);
}
