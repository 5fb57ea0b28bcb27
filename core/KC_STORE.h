// In-app purchase service: products from the edition's purchase file and an immediate purchase
// that runs the game's begin, grant and finish callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

struct KS_STORE_PRODUCT {
    uint8_t available = 1;  // clear: cannot be bought
    std::string name;       // the key the game buys it by
    std::string product_id; // the store's identifier
    std::string price = "0.99";
    double number = 0.0;
};

class KC_STORE {
public:
    // In file order. Pointers into it stay valid until products are loaded again.
    std::vector<KS_STORE_PRODUCT> products;
    std::function<void(KS_STORE_PRODUCT*, int32_t)> grantCallback;  // called second, with 0
    std::function<void()> beginCallback;                            // called first
    std::function<void(KS_STORE_PRODUCT*, int32_t)> finishCallback; // called last, with 1

    // The one store, built on the first call.
    static KC_STORE* fGetStore();

    // Appends a product for every child element that has both "name" and "product_id".
    void fLoadProducts(pugi::xml_node node);
    // The first product of that name / product id, or null.
    KS_STORE_PRODUCT* fFindProduct(std::string_view name);
    KS_STORE_PRODUCT* fFindProductById(std::string_view productId);
    // Buys a known, available product at once: begin, grant, finish. False for an unknown or
    // unavailable product, with no callback called.
    bool fBuy(std::string_view name);

private:
    KC_STORE() = default;
};

// The platform store's own call (restoring purchases); nothing on this platform.
void fStorePlatformHook(KC_STORE* store = nullptr);
