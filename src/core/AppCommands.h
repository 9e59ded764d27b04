// The application's menu commands of File and Info. Each shows its window and returns
// true, which tells the menu that the command was handled. They make windows, so they
// stand here with the windows, not in App, which holds no widgets.
#pragma once

namespace qv {

bool _HelpSomeinformations_Action(); // "Some informations ..."
bool _About_Action();                // "About Quorvelant"
bool _newBio_Action();               // "New Biorhythm"
bool _colors_Action();               // "Color settings..."

} // namespace qv
