#pragma once

#include "framework/entities/TRenderableEntity.h"
#include "framework/event/TEventListenerLink.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TEventBase;
class TRectangle;
class TToastMessage;
class TToastMessageSpawnPoint;
class TVec2D;

// The process-wide toasts: named spawn points ("TOPLEFT", ...) holding
// their messages. The application updates it every simulation update and
// draws it over everything else every frame. A closed message leaves its
// spawn point through "toastmessage.onClose".
class TToastMessageCollection : public TRenderableEntity {
    ORBIVANE_CLASS(TToastMessageCollection, TRenderableEntity)
public:
    TToastMessageCollection();

    // The one collection, made on first use.
    static std::shared_ptr<TToastMessageCollection> GetInstance();
    // A fresh collection without spawn points (tests and tools).
    static void ResetInstance();
    // Listens for closed messages (again after the event bus was reset).
    static void RegisterEvents();
    // The closed message (the event's sender) leaves its spawn point.
    static int32_t onCloseToastMessage(const std::shared_ptr<TEventBase>& event);

    virtual void RemoveAllMessages();
    // Becomes the point's parent and keeps it under its name (a later point
    // of the same name replaces it). 1.
    virtual int32_t AddSpawnPoint(const std::shared_ptr<TToastMessageSpawnPoint>& point);
    // A new spawn point over the area (null: the default area) with that
    // alignment and name.
    virtual std::shared_ptr<TToastMessageSpawnPoint>
    AddNewSpawnPoint(const TRectangle* spawnArea, const TVec2D& alignment, const std::string& pointName);
    // Appends the message to the named spawn point (AddMessageFirst: puts it
    // first) and sends "ToastMessageCollection.onAddMessage". 0 for an
    // unknown name, or with onlyIfNew when any spawn point already has it.
    virtual int32_t AddMessage(const std::shared_ptr<TToastMessage>& message, const std::string& pointName,
                               int32_t onlyIfNew = 0);
    virtual int32_t AddMessageFirst(const std::shared_ptr<TToastMessage>& message,
                                    const std::string& pointName, int32_t onlyIfNew = 0);
    virtual int32_t ContainsMessage(const TToastMessage* message) const;
    virtual int32_t RemoveMessage(const TToastMessage* message);
    virtual std::shared_ptr<TToastMessage> GetMessageByGUID(const std::string& guid) const;
    // The spawn point of that name, or null.
    virtual std::shared_ptr<TToastMessageSpawnPoint> GetSpawnPoint(const std::string& pointName) const;

    // Every spawn point, then the children.
    void Update() override;
    void Render(float x, float y, const TVec2D* alignment = nullptr) override;

    std::map<std::string, std::shared_ptr<TToastMessageSpawnPoint>> spawnPoints;

    static inline int32_t _eventsRegistered = 0;

private:
    int32_t add(const std::shared_ptr<TToastMessage>& message, const std::string& pointName,
                int32_t onlyIfNew, bool first);

    static inline TEventListenerLinkPtr _closeLink;
};
