// The list that owns, ticks, draws and deletes message-driven objects.
#include "bots/KC_BOT_LIST.h"

#include <algorithm>

using KOR::KC_BASE;

namespace {

// The object's byte stands on the left: at-least with value 1 passes 1 and 2 but not 0. An unknown
// mode lets everything through.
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

// Marks a pass of the list; the outermost one deletes what was deleted while it ran.
class KC_BOT_PASS {
public:
    // Passes nest when a handler sends to the same list, so a depth is counted rather than a flag
    // set.
    explicit KC_BOT_PASS(KC_BOT_LIST& list) : list(list) { ++list.passDepth; }
    ~KC_BOT_PASS() {
        if (--list.passDepth != 0) return;
        std::vector<KC_BASE*> gone;
        // Swapped out first, so that a destructor which runs another pass on this list fills a
        // fresh vector and cannot disturb the loop below.
        gone.swap(list.doomed);
        for (KC_BASE* object : gone)
            delete object;
    }
    KC_BOT_PASS(const KC_BOT_PASS&) = delete;
    KC_BOT_PASS& operator=(const KC_BOT_PASS&) = delete;

private:
    KC_BOT_LIST& list;
};

// A handler may have erased objects in front of this one and so shifted it; the search runs only
// when the hint no longer fits.
size_t KC_BOT_LIST::fIndexOf(const KC_BASE* object, size_t hint) const {
    if (hint < objects.size() && objects[hint] == object) return hint;
    return static_cast<size_t>(std::find(objects.begin(), objects.end(), object) - objects.begin());
}

// Callers take the object out of objects first, so a deferred one is not visited again while it
// waits in doomed.
void KC_BOT_LIST::fDelete(KC_BASE* object) {
    if (object == nullptr) return;
    if (passDepth > 0)
        doomed.push_back(object);
    else
        delete object;
}

// Looking the object up again keeps the pass in step. If the object at index 3 deletes the one at
// index 1, it is found at 2 and the answer is 3, where the former index 4 now stands.
size_t KC_BOT_LIST::fAfterVisit(KC_BASE* visited, size_t i, bool finished) {
    const size_t at = fIndexOf(visited, i);
    if (at == objects.size()) {
        // Its handler took it out of the list (deleted, detached or cleared): no longer ours.
        current = nullptr;
        // With the visited object erased, its follower has moved into slot i.
        return i;
    }
    if (!finished) {
        current = visited;
        return at + 1;
    }
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
    // Cleared because fTick uses current as the predecessor of the next object, and this one is
    // about to go.
    current = nullptr;
    // Nothing outside can still hold an object that the outermost pass itself visited.
    if (passDepth == 1)
        delete visited;
    else
        doomed.push_back(visited);
    return at;
}

void KC_BOT_LIST::fTick() {
    drawn = 0;
    if (objects.empty()) return;
    KC_BOT_PASS pass(*this);
    // With no current object the first one is compared with itself, which counts as in order.
    current = nullptr;
    for (size_t i = 0; i < objects.size();) {
        previous = current ? current : objects[i];
        current = objects[i];
        // Keys should fall along the list: 5, 3, 4 counts one break, at the 4.
        if (current && previous && current->sortKey > previous->sortKey) ++outOfOrder;
        if (current && fPassesFilter(tickFilterMode, tickFilterValue, current->active)) {
            // Kept in a local because a handler may start a nested pass that changes current.
            KC_BASE* visited = current;
            const int answer = visited->fOnMessage(KC_BASE::MSG_TICK, 0, 0, 0, nullptr);
            i = fAfterVisit(visited, i, answer == KC_BASE::RESULT_FINISHED);
            // A stop leaves the later objects unticked and skips the sort; outOfOrder keeps its
            // count, so a later full tick can still sort.
            if (answer == KC_BASE::RESULT_STOP) return;
            continue;
        }
        ++i;
    }
    // Sorting waits until the loop is over, since it would move objects under the running index.
    if (outOfOrder != 0) fSort();
    outOfOrder = 0;
}

void KC_BOT_LIST::fDraw() {
    if (objects.empty()) return;
    KC_BOT_PASS pass(*this);
    drawn = 1;
    // Runs from the back, so in a sorted list the object with the highest key is drawn last.
    for (size_t i = objects.size(); i-- > 0;) {
        // A draw handler may have shortened the list; indices past the new end are skipped until
        // one is valid.
        if (i >= objects.size()) continue;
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
    std::deque<KC_BASE*> gone;
    // The list is emptied before anything is deleted, so destructors see no dying objects in it
    // and a running pass finds nothing more to visit.
    gone.swap(objects);
    for (KC_BASE* object : gone)
        fDelete(object);
}

bool KC_BOT_LIST::fTestFirstSwitch(const KC_BOT_LIST*, uint8_t) {
    return false;
}
bool KC_BOT_LIST::fTestSecondSwitch(const KC_BOT_LIST*, uint8_t) {
    return false;
}

// A null name or last name and an id of 0 match every object.
bool KC_BOT_LIST::fSelected(const KC_BASE* object, const char* name, const char* lastName, int32_t id,
                            uint8_t firstSwitch, uint8_t secondSwitch) const {
    if (name && object->name != name) return false;
    if (lastName && object->lastName != lastName) return false;
    if (id != 0 && object->id != id) return false;
    // Both switch tests answer false, so a non-zero switch selects nothing.
    if (firstSwitch != 0 && !fTestFirstSwitch(this, firstSwitch)) return false;
    if (secondSwitch != 0 && !fTestSecondSwitch(this, secondSwitch)) return false;
    return true;
}

// Answers with the last selected object's answer, or 0 if none was selected. Finished and stop
// answers have no effect here: the object stays listed and the loop goes on.
int KC_BOT_LIST::fSend(int code, int a, int b, int c, void* data, const char* name, const char* lastName,
                       int32_t id, uint8_t firstSwitch, uint8_t secondSwitch) {
    KC_BOT_PASS pass(*this);
    int answer = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        current = objects[i];
        if (current && fSelected(current, name, lastName, id, firstSwitch, secondSwitch))
            answer = current->fOnMessage(code, a, b, c, data);
    }
    return answer;
}

// Unlike fSend, this removes objects that answer finished and ends at a stop. The object that
// stops is counted: if the second of three selected stops, the result is 2.
int KC_BOT_LIST::fSendAndCount(int code, int a, int b, int c, void* data, const char* name,
                               const char* lastName, int32_t id, uint8_t firstSwitch, uint8_t secondSwitch) {
    KC_BOT_PASS pass(*this);
    int count = 0;
    for (size_t i = 0; i < objects.size();) {
        current = objects[i];
        if (current && fSelected(current, name, lastName, id, firstSwitch, secondSwitch)) {
            ++count;
            KC_BASE* visited = current;
            const int answer = visited->fOnMessage(code, a, b, c, data);
            i = fAfterVisit(visited, i, answer == KC_BASE::RESULT_FINISHED);
            if (answer == KC_BASE::RESULT_STOP) break;
            continue;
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

// Both name and id must match; an id of 0 is compared like any other, not treated as a wildcard.
void KC_BOT_LIST::fDeleteByName(const std::string& name, int32_t id) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (*it && (*it)->name == name && (*it)->id == id) {
            KC_BASE* object = *it;
            objects.erase(it);
            fDelete(object);
            return;
        }
    }
}

// Here an empty last name and an id of 0 do act as wildcards, while the name must match.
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

// Leaves current on the last entry and answers the count; an empty list leaves current as it was.
int KC_BOT_LIST::fLast() {
    for (KC_BASE* object : objects)
        current = object;
    return static_cast<int>(objects.size());
}

namespace KOR {

void fTickBotVector(std::vector<KC_BASE*>* objects) {
    if (!objects) return;
    // The index stays put after a removal because the next object slides into the slot. Deletion
    // is immediate here, so a handler must not remove objects from this array itself.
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

// Answers are ignored, so finished objects stay. A handler must not add to or erase from the
// array, which would invalidate the loop's iterators.
void fSendBotVector(std::vector<KC_BASE*>* objects, int code) {
    if (!objects) return;
    for (KC_BASE* object : *objects)
        if (object) object->fOnMessage(code, 0, 0, 0, nullptr);
}

void fSendCode4ToBots(std::vector<KC_BASE*>* objects) {
    fSendBotVector(objects, 4);
}

} // namespace KOR
