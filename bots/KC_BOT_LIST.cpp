// The list that owns, ticks, draws and deletes message-driven objects.
#include "bots/KC_BOT_LIST.h"

#include <algorithm>

using KOR::KC_BASE;

namespace {

bool fPassesFilter(int mode, uint8_t value, uint8_t byte) {
    switch (mode) {
    case KC_BOT_LIST::FILTER_AT_MOST:
        return byte <= value;
    case KC_BOT_LIST::FILTER_EQUAL:
        return byte == value;
    case KC_BOT_LIST::FILTER_AT_LEAST:
        return byte >= value;
    case KC_BOT_LIST::FILTER_NOT_EQUAL:
        return byte != value;
    default:
        return true;
    }
}

} // namespace

void KC_BOT_LIST::fTick() {
    drawn = 0;
    if (objects.empty()) return;
    current = nullptr;
    for (size_t i = 0; i < objects.size();) {
        previous = current ? current : objects[i];
        current = objects[i];
        if (current && previous && current->sortKey > previous->sortKey) ++outOfOrder;
        if (current && fPassesFilter(tickFilterMode, tickFilterValue, current->active)) {
            const int answer = current->fOnMessage(KC_BASE::MSG_TICK, 0, 0, 0, nullptr);
            if (answer == KC_BASE::RESULT_FINISHED) {
                delete current;
                current = nullptr;
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (answer == KC_BASE::RESULT_STOP) return;
        }
        ++i;
    }
    if (outOfOrder != 0) fSort();
    outOfOrder = 0;
}

void KC_BOT_LIST::fDraw() {
    if (objects.empty()) return;
    drawn = 1;
    for (size_t i = objects.size(); i-- > 0;) {
        current = objects[i];
        if (current && fPassesFilter(drawFilterMode, drawFilterValue, current->visible) &&
            current->fOnMessage(KC_BASE::MSG_DRAW, 0, 0, 0, nullptr) == KC_BASE::RESULT_STOP)
            return;
    }
}

// Stable, so objects with equal keys keep their order on every platform.
void KC_BOT_LIST::fSort() {
    if (objects.empty()) return;
    std::stable_sort(objects.begin(), objects.end(), fKeyGreater);
}

bool KC_BOT_LIST::fKeyGreater(const KC_BASE* a, const KC_BASE* b) {
    return a && b && a->sortKey > b->sortKey;
}

void KC_BOT_LIST::fDeleteAll() {
    for (KC_BASE* object : objects)
        delete object;
    objects.clear();
}

bool KC_BOT_LIST::fTestFirstSwitch(const KC_BOT_LIST*, uint8_t) {
    return false;
}
bool KC_BOT_LIST::fTestSecondSwitch(const KC_BOT_LIST*, uint8_t) {
    return false;
}

bool KC_BOT_LIST::fSelected(const KC_BASE* object, const char* name, const char* lastName, int32_t id,
                            uint8_t firstSwitch, uint8_t secondSwitch) const {
    if (name && object->name != name) return false;
    if (lastName && object->lastName != lastName) return false;
    if (id != 0 && object->id != id) return false;
    if (firstSwitch != 0 && !fTestFirstSwitch(this, firstSwitch)) return false;
    if (secondSwitch != 0 && !fTestSecondSwitch(this, secondSwitch)) return false;
    return true;
}

int KC_BOT_LIST::fSend(int code, int a, int b, int c, void* data, const char* name, const char* lastName,
                       int32_t id, uint8_t firstSwitch, uint8_t secondSwitch) {
    int answer = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        current = objects[i];
        if (current && fSelected(current, name, lastName, id, firstSwitch, secondSwitch))
            answer = current->fOnMessage(code, a, b, c, data);
    }
    return answer;
}

int KC_BOT_LIST::fSendAndCount(int code, int a, int b, int c, void* data, const char* name,
                               const char* lastName, int32_t id, uint8_t firstSwitch, uint8_t secondSwitch) {
    int count = 0;
    for (size_t i = 0; i < objects.size();) {
        current = objects[i];
        if (current && fSelected(current, name, lastName, id, firstSwitch, secondSwitch)) {
            ++count;
            const int answer = current->fOnMessage(code, a, b, c, data);
            if (answer == KC_BASE::RESULT_FINISHED) {
                delete current;
                current = nullptr;
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (answer == KC_BASE::RESULT_STOP) break;
        }
        ++i;
    }
    return count;
}

KC_BASE* KC_BOT_LIST::fFindById(int32_t id) const {
    for (KC_BASE* object : objects)
        if (object && object->id == id) return object;
    return nullptr;
}

KC_BASE* KC_BOT_LIST::fFindByName(const std::string& name) const {
    for (KC_BASE* object : objects)
        if (object && object->name == name) return object;
    return nullptr;
}

void KC_BOT_LIST::fDeleteByName(const std::string& name, int32_t id) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (*it && (*it)->name == name && (*it)->id == id) {
            delete *it;
            objects.erase(it);
            return;
        }
    }
}

KC_BASE* KC_BOT_LIST::fDetach(const std::string& name, const std::string& lastName, int32_t id) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        KC_BASE* object = *it;
        if (!object || object->name != name) continue;
        if (!lastName.empty() && object->lastName != lastName) continue;
        if (id != 0 && object->id != id) continue;
        objects.erase(it);
        object->detach = 0;
        return object;
    }
    return nullptr;
}

int KC_BOT_LIST::fLast() {
    for (KC_BASE* object : objects)
        current = object;
    return static_cast<int>(objects.size());
}

namespace KOR {

void fTickBotVector(std::vector<KC_BASE*>* objects) {
    if (!objects) return;
    for (size_t i = 0; i < objects->size();) {
        KC_BASE* object = (*objects)[i];
        if (object && object->fOnMessage(KC_BASE::MSG_TICK, 0, 0, 0, nullptr) == KC_BASE::RESULT_FINISHED) {
            delete object;
            objects->erase(objects->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void fSendBotVector(std::vector<KC_BASE*>* objects, int code) {
    if (!objects) return;
    for (KC_BASE* object : *objects)
        if (object) object->fOnMessage(code, 0, 0, 0, nullptr);
}

void fSendCode4ToBots(std::vector<KC_BASE*>* objects) {
    fSendBotVector(objects, 4);
}

} // namespace KOR
