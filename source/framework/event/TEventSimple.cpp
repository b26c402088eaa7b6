/*
 * Builds the simple events the game sends and reuses one when nobody else holds it. Create fills a
 * fresh event. Recycle checks the use counts of the spare event and its record and, when both are
 * free, resets the event's fields in place and returns the record for the caller to refill.
 * Otherwise it replaces the spare with a new event and returns null.
 */
#include "framework/event/TEventSimple.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"

ORBIVANE_DEFINE_CLASS(TEventSimple, NoMembers<TEventSimple>)

namespace {
// True when `lower` is the lower case of the plain ASCII `text`; false for
// anything else, which then is lowered the long way.
bool isLowerCaseOf(std::string_view lower, std::string_view text) {
    // "ShipLaunched" against "shiplaunched" gives true, so Recycle keeps the stored string without
    // allocating; any byte at or above 0x80 gives false.
    if (lower.size() != text.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

std::shared_ptr<TEventSimple> TEventSimple::Create(std::string_view trigger, std::shared_ptr<TData> data,
                                                   TObjectPtr sender, TObjectPtr receiver, int32_t channel) {
    auto event = std::make_shared<TEventSimple>();
    event->_trigger = TTextCase::Lower(trigger);
    event->_data = data ? std::move(data) : TData::Create();
    event->_sender = std::move(sender);
    event->_receiver = std::move(receiver);
    event->_channel = channel;
    event->_startTime = EventManager().getTicks();
    return event;
}

std::shared_ptr<TData> TEventSimple::Recycle(std::shared_ptr<TEventSimple>& spare, std::string_view trigger,
                                             TObjectPtr sender, size_t entries) {
    // A use count of 1 means only `spare` holds the event and only the event holds its record. No
    // queue or listener can then still see what is about to be overwritten.
    if (spare && spare.use_count() == 1 && spare->_data.use_count() == 1) {
        auto data = std::dynamic_pointer_cast<TData>(spare->_data);
        // A record with a different number of entries is not reused.
        if (data && data->Count() == entries) {
            if (!isLowerCaseOf(spare->_trigger, trigger)) {
                spare->_trigger = TTextCase::Lower(trigger);
            }
            spare->_sender = std::move(sender);
            spare->_receiver = nullptr;
            spare->_status = 0;
            spare->_channel = 0;
            spare->_startTime = EventManager().getTicks();
            return data;
        }
    }
    spare = Create(trigger, nullptr, std::move(sender));
    return nullptr;
}
