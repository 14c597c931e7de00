#pragma once
// The plugin that draws bar charts with Qt Charts (loaded by MakeBarChart).

#include "platform/bar_chart.h"

#include <QObject>

namespace platform {

class QtChartsPlugin final : public QObject, public BarChartPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StudyGuideBarChartPlugin_iid)
    Q_INTERFACES(platform::BarChartPlugin)
public:
    BarChart* CreateBarChart(const QString& title, const QString& accessibleName,
                             QWidget* parent) override;
};

} // namespace platform
