#pragma once
// Which help page belongs to which page of the main window.
#include "pages/PageServices.h"

#include <QString>

namespace velmar {

QString PageHelpTopic(TPageId page);

} // namespace velmar
