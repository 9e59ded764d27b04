#include "core/AppCommands.h"

#include "chart/bioWIn.h"
#include "entry/dataWIn.h"
#include "infowindows/aboutWin.h"
#include "infowindows/helpWIn.h"
#include "settings/colorsWin.h"

namespace qv {

bool _HelpSomeinformations_Action()
{
    helpWIn::instance().Show();
    return true;
}

bool _About_Action()
{
    aboutWin::instance().Show();
    return true;
}

bool _newBio_Action()
{
    dataWIn::instance().Show();
    return true;
}

bool _colors_Action()
{
    colorsWin &colors = colorsWin::instance();
    bioWIn &chart = bioWIn::instance();
    chart.Show(); // the chart is the preview: keep it in sight under its settings
    colors.showWithin(&chart);
    return true;
}

} // namespace qv
