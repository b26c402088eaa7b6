/*
 * Holds the toast spawn points by name, along with one process-wide instance of the collection.
 * AddMessage and AddMessageFirst choose a spawn point by name, add the message there and send
 * "ToastMessageCollection.onAddMessage". A message leaves when its "toastmessage.onClose" event
 * reaches onCloseToastMessage, which takes it off the instance's spawn points and calls Remove on
 * it. Lookups, removal, Update and Render go through each spawn point in turn. GetInstance,
 * ResetInstance and add all re-register the close listener when it has been lost.
 */
#include "framework/toasts/TToastMessageCollection.h"

#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/toasts/TToastMessage.h"
#include "framework/toasts/TToastMessageSpawnPoint.h"

ORBIVANE_DEFINE_CLASS(TToastMessageCollection, [](TClassBuilder<TToastMessageCollection>& c) {
    c.Field("spawnPoints", &TToastMessageCollection::spawnPoints);
})

namespace {
std::shared_ptr<TToastMessageCollection>& Instance() {
    // Created lazily by GetInstance; ResetInstance replaces it with an empty collection.
    static std::shared_ptr<TToastMessageCollection> instance;
    return instance;
}
} // namespace

TToastMessageCollection::TToastMessageCollection() {
    name = "TToastMessageCollection";
    // No size: the collection clips nothing itself.
    area->SetWH(-1.0f, -1.0f);
}

std::shared_ptr<TToastMessageCollection> TToastMessageCollection::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_shared<TToastMessageCollection>();
    }
    // Runs on every access, so the listener comes back even after the event bus has forgotten it.
    RegisterEvents();
    return instance;
}

void TToastMessageCollection::ResetInstance() {
    Instance() = std::make_shared<TToastMessageCollection>();
    RegisterEvents();
}

void TToastMessageCollection::RegisterEvents() {
    // Once; again only when the event bus forgot its listeners.
    if (_eventsRegistered && _closeLink && _closeLink->IsLinked()) {
        return;
    }
    _closeLink = EventManager().registerListenerFunction("toastmessage.onClose", &onCloseToastMessage);
    _eventsRegistered = 1;
}

int32_t TToastMessageCollection::onCloseToastMessage(const std::shared_ptr<TEventBase>& event) {
    if (!event) {
        return 0;
    }
    const auto message = std::dynamic_pointer_cast<TToastMessage>(event->GetSender());
    // Only handled while an instance exists, and only for events sent by a toast message.
    if (!message || !Instance()) {
        return 0;
    }
    // A message found on no spawn point of the current instance is left alone, and 0 is returned.
    if (!Instance()->RemoveMessage(message.get())) {
        return 0;
    }
    // Closed for good: whatever it listened to is let go.
    message->Remove();
    return 1;
}

void TToastMessageCollection::RemoveAllMessages() {
    for (const auto& [pointName, point] : spawnPoints) {
        point->RemoveAllMessages();
    }
}

int32_t TToastMessageCollection::AddSpawnPoint(const std::shared_ptr<TToastMessageSpawnPoint>& point) {
    if (!point) {
        return 0;
    }
    point->SetParent(std::static_pointer_cast<TRenderableEntity>(shared_from_this()));
    // A point with a name already in use replaces the earlier point under that name.
    spawnPoints[point->name] = point;
    return 1;
}

std::shared_ptr<TToastMessageSpawnPoint>
TToastMessageCollection::AddNewSpawnPoint(const TRectangle* spawnArea, const TVec2D& alignment,
                                          const std::string& pointName) {
    auto point = std::make_shared<TToastMessageSpawnPoint>();
    if (spawnArea) {
        // Without an area, the point keeps the area it was created with.
        point->area->CopyFrom(spawnArea);
    }
    point->alignment->SetXY(alignment.x, alignment.y);
    point->name = pointName;
    AddSpawnPoint(point);
    return point;
}

int32_t TToastMessageCollection::add(const std::shared_ptr<TToastMessage>& message,
                                     const std::string& pointName, int32_t onlyIfNew, bool first) {
    // With onlyIfNew set, a message already on any spawn point is refused; the flag is also passed
    // on to the spawn point.
    if (!message || (onlyIfNew && ContainsMessage(message.get()))) {
        return 0;
    }
    const auto point = GetSpawnPoint(pointName);
    if (!point) {
        // An unknown spawn point name adds nothing and returns 0.
        return 0;
    }
    // Makes sure the close listener is registered before the added message can close.
    RegisterEvents();
    if (first) {
        point->AddMessageFirst(message, onlyIfNew);
    } else {
        point->AddMessage(message, onlyIfNew);
    }
    auto data = std::make_shared<TData>();
    data->Add("spawnPoint", point);
    // Sent with no sender; the data carries the spawn point that received the message.
    EventManager().triggerEvent(
        TEventSimple::Create("ToastMessageCollection.onAddMessage", data, nullptr, message));
    return 1;
}

int32_t TToastMessageCollection::AddMessage(const std::shared_ptr<TToastMessage>& message,
                                            const std::string& pointName, int32_t onlyIfNew) {
    return add(message, pointName, onlyIfNew, false);
}

int32_t TToastMessageCollection::AddMessageFirst(const std::shared_ptr<TToastMessage>& message,
                                                 const std::string& pointName, int32_t onlyIfNew) {
    return add(message, pointName, onlyIfNew, true);
}

int32_t TToastMessageCollection::ContainsMessage(const TToastMessage* message) const {
    for (const auto& [pointName, point] : spawnPoints) {
        if (point->ContainsMessage(message)) {
            return 1;
        }
    }
    return 0;
}

int32_t TToastMessageCollection::RemoveMessage(const TToastMessage* message) {
    for (const auto& [pointName, point] : spawnPoints) {
        // Stops at the first spawn point that held the message.
        if (point->RemoveMessage(message)) {
            return 1;
        }
    }
    return 0;
}

std::shared_ptr<TToastMessage> TToastMessageCollection::GetMessageByGUID(const std::string& guid) const {
    for (const auto& [pointName, point] : spawnPoints) {
        // The first spawn point that has a message with that GUID wins.
        if (auto found = point->GetMessageByGUID(guid)) {
            return found;
        }
    }
    return nullptr;
}

std::shared_ptr<TToastMessageSpawnPoint>
TToastMessageCollection::GetSpawnPoint(const std::string& pointName) const {
    const auto it = spawnPoints.find(pointName);
    return it == spawnPoints.end() ? nullptr : it->second;
}

void TToastMessageCollection::Update() {
    // A copy: a message's close function may add or replace spawn points.
    const auto points = spawnPoints;
    for (const auto& [pointName, point] : points) {
        point->Update();
    }
    // The collection's own children update after all the spawn points.
    UpdateChildren();
}

void TToastMessageCollection::Render(float x, float y, const TVec2D* alignment) {
    // Renders from a copy as well, so the loop runs over the points as they were when it began.
    const auto points = spawnPoints;
    for (const auto& [pointName, point] : points) {
        point->Render(x, y, alignment);
    }
    RenderChildren(x, y, alignment);
}
