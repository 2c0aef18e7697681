// The options that are the user's preferences (see isPreference), kept between runs of the
// application in the key-value store, as the interface language is. The views only set them
// on the controller; this object gives the controller the remembered values at start and
// remembers every later change it sees there.
#pragma once

#include <QString>
#include <map>
#include <string>

#include "session/app_controller.h"
#include "ui/languages/key_value_store.h"

namespace tessaline {

// The key under which an option's value is remembered: "option." and the option's id.
QString rememberedOptionKey(const OptionSpec& option);

class RememberedOptions {
  public:
    // Sets each preference of the controller's tool to its remembered value, when the store
    // holds one of the option's choices (anything else is ignored), then listens. store may
    // be null (nothing is remembered); a store that cannot be read counts as holding nothing,
    // and one that cannot be written keeps a choice for this run only. Both must outlive this.
    RememberedOptions(AppController& controller, KeyValueStore* store);
    ~RememberedOptions();
    RememberedOptions(const RememberedOptions&) = delete;
    RememberedOptions& operator=(const RememberedOptions&) = delete;

  private:
    // Writes the preferences whose value differs from the one last remembered.
    void rememberChanges();

    AppController& controller_;
    KeyValueStore* store_;
    std::map<std::string, std::string> remembered_;  // by option id
    AppController::ListenerId listener_;
};

}  // namespace tessaline
