#pragma once
// The ad requests that game and menu code make at fixed moments. Each goes to the ad
// facade while one exists; with no facade the request is skipped and the caller carries
// on with its remaining steps.

#include <functional>

namespace AdRequests {

/// The facade operations that game and menu code request, by the facade's names.
enum class Kind { ShowAdmobBanner, ShowAdmobRect, HideAdmobRect, ShowAdmobInterstitial };

/// The facade operation's name ("ShowAdmobRect").
const char* name(Kind kind);

/// Delivers a request to the facade. Installed by the ad layer, which forwards to the live
/// facade; empty (the default) means no facade exists.
using Route = std::function<void(Kind)>;
void setRoute(Route route);

/// Sends one request through the route, or skips it when there is none.
void request(Kind kind);

}  // namespace AdRequests
