// In-app purchase service.
#include "core/KC_STORE.h"

// Keeps the purchasable products in one shared object and settles a purchase on the spot.
// fLoadProducts appends entries from XML, the two find methods search them in load order, and fBuy
// looks one up by name and runs the callbacks before it returns.
KC_STORE* KC_STORE::fGetStore() {
    static KC_STORE store;
    return &store;
}

void KC_STORE::fLoadProducts(pugi::xml_node node) {
    if (node.empty()) return;
    for (pugi::xml_node child : node.children()) {
        // Comments and text are child nodes in pugixml too.
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_attribute name = child.attribute("name");
        const pugi::xml_attribute productId = child.attribute("product_id");
        if (!name || !productId) continue;
        // Growing the vector can move the products already loaded, so pointers handed out earlier
        // do not outlast a load.
        KS_STORE_PRODUCT& product = products.emplace_back();
        product.name = name.value();
        product.product_id = productId.value();
    }
}

KS_STORE_PRODUCT* KC_STORE::fFindProduct(std::string_view name) {
    for (KS_STORE_PRODUCT& product : products)
        if (product.name == name) return &product;
    return nullptr;
}

KS_STORE_PRODUCT* KC_STORE::fFindProductById(std::string_view productId) {
    for (KS_STORE_PRODUCT& product : products)
        if (product.product_id == productId) return &product;
    return nullptr;
}

bool KC_STORE::fBuy(std::string_view name) {
    KS_STORE_PRODUCT* product = fFindProduct(name);
    if (!product || !product->available) return false;
    // The product pointer is used across all three calls, so no callback may load products. An
    // unset callback is skipped and the purchase still counts.
    if (beginCallback) beginCallback();
    if (grantCallback) grantCallback(product, 0);
    if (finishCallback) finishCallback(product, 1);
    return true;
}

void fStorePlatformHook(KC_STORE*) {}
