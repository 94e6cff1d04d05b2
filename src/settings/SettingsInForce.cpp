#include "settings/SettingsInForce.h"

#include "platform/Cp437.h"

namespace gandelor {

namespace {

Settings& InForce() {
    static Settings settings;
    return settings;
}

// The screen's euro cell follows the currency in force.
void PutInForce(const Settings& settings) {
    InForce() = settings;
    platform::ShowEuroCell(settings.Money == Currency::EUR);
}

}  // namespace

const Settings& CurrentSettings() {
    return InForce();
}

SettingsInForce::SettingsInForce(const Settings& settings) : previous_(InForce()) {
    PutInForce(settings);
}

SettingsInForce::~SettingsInForce() {
    PutInForce(previous_);
}

}  // namespace gandelor
