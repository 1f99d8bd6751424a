/*
 * Holds one callback for the whole program and passes ad requests to it.
 */
#include "game/monetization/ad_requests.h"

#include <utility>

namespace AdRequests {

namespace {
Route& route() {
    // Built on first use, so a route can be installed before this file's own statics would be
    // ready.
    static Route r;
    return r;
}
}  // namespace

const char* name(Kind kind) {
    switch (kind) {
        case Kind::ShowAdmobBanner: return "ShowAdmobBanner";
        case Kind::ShowAdmobRect: return "ShowAdmobRect";
        case Kind::HideAdmobRect: return "HideAdmobRect";
        case Kind::ShowAdmobInterstitial: return "ShowAdmobInterstitial";
    }
    return "?";
}

void setRoute(Route r) { route() = std::move(r); }

void request(Kind kind) {
    if (route()) route()(kind);
}

}  // namespace AdRequests
