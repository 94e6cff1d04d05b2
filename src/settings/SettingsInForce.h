#pragma once
// The settings of the screen program's run, for its command handlers (a report that shows money
// names the currency in force). They are set once at the start and read where needed, as the
// program-wide state is: the handlers are reached through the menu's table, and handing the
// settings down through the menu, every chooser and every painter would widen all of them for
// the few that show money. state/ lies below this layer and cannot hold them. The screenless
// modes and GANDELKO take their settings as values instead, as they take the clock.

#include "settings/Settings.h"

namespace gandelor {

// The start values until a SettingsInForce is made.
const Settings& CurrentSettings();

// Puts settings in force for as long as it lives, then those before again: main holds one for
// the run, a test one for its case.
class SettingsInForce {
  public:
    explicit SettingsInForce(const Settings& settings);
    ~SettingsInForce();
    SettingsInForce(const SettingsInForce&) = delete;
    SettingsInForce& operator=(const SettingsInForce&) = delete;

  private:
    Settings previous_;
};

}  // namespace gandelor
