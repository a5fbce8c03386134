// Vibration in the browser: one short buzz through navigator.vibrate where the browser has
// it (many phones' browsers do, some do not: then it is only traced like everywhere else).
// Depends on Vibration; the page side is WebPage.js.
#pragma once

#include "platform/services/Vibration.h"

namespace zuno {

class WebVibration : public Vibration {
public:
    using Vibration::Vibration;
    static constexpr int kBuzzMs = 200;   // milliseconds of one buzz

protected:
    void Buzz() override;
};

Vibration* InstallWebVibration(Engine& engine);

}  // namespace zuno
