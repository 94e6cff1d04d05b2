#include "settings/SettingsInForce.h"

namespace gandelor {

namespace {

Settings& InForce() {
    static Settings settings;
    return settings;
}

}  // namespace

const Settings& CurrentSettings() {
    return InForce();
}

SettingsInForce::SettingsInForce(const Settings& settings) : previous_(InForce()) {
    InForce() = settings;
}

SettingsInForce::~SettingsInForce() {
    InForce() = previous_;
}

}  // namespace gandelor
