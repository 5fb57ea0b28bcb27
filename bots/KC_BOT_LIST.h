// The list that owns, ticks, draws and deletes message-driven objects. Main thread only. A
// handler run by a pass (a bot's end event) may push, delete or clear the list: deletions made
// while a pass runs wait for the end of the outermost pass, so the object being visited outlives
// its own message.
#pragma once

#include "bots/KC_BASE.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class KC_BOT_LIST {
public:
    // Filter modes: how an object's active (tick) or visible (draw) byte is compared with the value.
    static constexpr int FILTER_AT_MOST = 2;
    static constexpr int FILTER_EQUAL = 3;
    static constexpr int FILTER_AT_LEAST = 5;
    static constexpr int FILTER_NOT_EQUAL = 6;

    // Releases the queue only: objects still held are not deleted (call fDeleteAll first).
    ~KC_BOT_LIST() = default;

    void fPush(KOR::KC_BASE* object) { objects.push_back(object); }
    void fTick();
    void fDraw();
    void fSort();
    static bool fKeyGreater(const KOR::KC_BASE* a, const KOR::KC_BASE* b);
    void fClear() { objects.clear(); }
    void fDeleteAll();

    int fSend(int code, int a, int b, int c, void* data, const char* name = nullptr,
              const char* lastName = nullptr, int32_t id = 0, uint8_t firstSwitch = 0,
              uint8_t secondSwitch = 0);
    int fSendAndCount(int code, int a, int b, int c, void* data, const char* name = nullptr,
                      const char* lastName = nullptr, int32_t id = 0, uint8_t firstSwitch = 0,
                      uint8_t secondSwitch = 0);
    static bool fTestFirstSwitch(const KC_BOT_LIST* list, uint8_t value);
    static bool fTestSecondSwitch(const KC_BOT_LIST* list, uint8_t value);

    KOR::KC_BASE* fFindById(int32_t id) const;
    KOR::KC_BASE* fFindByName(const std::string& name) const;
    void fDeleteByName(const std::string& name, int32_t id);
    // Removes the first match without deleting it; the caller owns the result.
    KOR::KC_BASE* fDetach(const std::string& name, const std::string& lastName, int32_t id);
    int fLast();
    void fResetFilters() { tickFilterValue = drawFilterValue = 1; }

    int fGetCount() const { return static_cast<int>(objects.size()); }
    bool fIsEmpty() const { return objects.empty(); }

    KOR::KC_BASE* current = nullptr;
    uint8_t outOfOrder = 0;
    KOR::KC_BASE* previous = nullptr;
    uint8_t tickFilterValue = 1;
    int32_t tickFilterMode = FILTER_AT_LEAST;
    uint8_t drawFilterValue = 1;
    int32_t drawFilterMode = FILTER_AT_LEAST;
    uint8_t drawn = 0;
    std::deque<KOR::KC_BASE*> objects;

private:
    friend class KC_BOT_PASS;
    // The index of object: hint when it is still there, else a search; the count when it is gone.
    size_t fIndexOf(const KOR::KC_BASE* object, size_t hint) const;
    // Deletes the object now, or at the end of the running pass.
    void fDelete(KOR::KC_BASE* object);
    // After a visited object answered: drops it when finished and it is still listed, and answers
    // the index of the next object to visit.
    size_t fAfterVisit(KOR::KC_BASE* visited, size_t i, bool finished);
    int passDepth = 0;
    std::vector<KOR::KC_BASE*> doomed;
    bool fSelected(const KOR::KC_BASE* object, const char* name, const char* lastName, int32_t id,
                   uint8_t firstSwitch, uint8_t secondSwitch) const;
};

namespace KOR {

// The tick of a bot list for a plain array: no filter, no stop, no sorting.
void fTickBotVector(std::vector<KC_BASE*>* objects);
void fSendBotVector(std::vector<KC_BASE*>* objects, int code);
void fSendCode4ToBots(std::vector<KC_BASE*>* objects);

} // namespace KOR
