#pragma once
// Bar charts of counts and shares. The charts library is a plugin next to the program,
// loaded with the first chart: linking it would load it, and the OpenGL libraries it
// brings, before the login shows.

#include <QList>
#include <QStringList>
#include <QWidget>

namespace platform {

class BarChart : public QWidget {
public:
    using QWidget::QWidget;

    /// One bar per category, with a value axis from 0 to top marked every `step` (whole
    /// numbers: a count has no halves). No categories: an empty chart.
    virtual void ShowBars(const QStringList& categories, const QList<qreal>& values, int top,
                          int step, const QString& valueTitle) = 0;
};

/// What the charts plugin offers.
class BarChartPlugin {
public:
    virtual ~BarChartPlugin() = default;
    /// A chart under a title; a screen reader calls it by accessibleName.
    virtual BarChart* CreateBarChart(const QString& title, const QString& accessibleName,
                                     QWidget* parent) = 0;
};

/// The plugin's file name without the platform's suffix.
inline constexpr const char* kChartsPluginName = "qtcharts_bar_chart";

/// A bar chart from the plugin in pluginFolder; when the plugin cannot be loaded, a pane
/// that says so and lists the values as text.
BarChart* MakeBarChart(const QString& pluginFolder, const QString& title,
                       const QString& accessibleName, QWidget* parent);

} // namespace platform

#define StudyGuideBarChartPlugin_iid "StudyGuide.BarChartPlugin/1"
Q_DECLARE_INTERFACE(platform::BarChartPlugin, StudyGuideBarChartPlugin_iid)
