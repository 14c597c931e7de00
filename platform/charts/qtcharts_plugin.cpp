/*
 * Draws bar charts with Qt Charts for the charts plugin. CreateBarChart builds a QtChartsBarChart
 * and names it for screen readers. Each ShowBars call first removes the previous series and axes,
 * then builds one bar set, a category axis along the bottom and a whole-number value axis on the
 * left.
 */
#include "platform/charts/qtcharts_plugin.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace platform {
namespace {

class QtChartsBarChart final : public BarChart {
public:
    QtChartsBarChart(const QString& title, QWidget* parent) : BarChart(parent) {
        // The chart is made without a parent; the QChartView built from it takes ownership.
        chart_ = new QChart;
        chart_->setTitle(title);
        chart_->legend()->hide();
        chart_->setAnimationOptions(QChart::NoAnimation);
        view_ = new QChartView(chart_, this);
        view_->setRenderHint(QPainter::Antialiasing);
        view_->setMinimumSize(320, 220);
        // Focus given to the chart widget passes on to the view.
        setFocusProxy(view_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    void ShowBars(const QStringList& categories, const QList<qreal>& values, int top, int step,
                  const QString& valueTitle) override {
        // removeAllSeries also deletes the series. removeAxis only detaches an axis, so each axis
        // is deleted by hand.
        chart_->removeAllSeries();
        for (QAbstractAxis* axis : chart_->axes()) {
            chart_->removeAxis(axis);
            delete axis;
        }
        // With no categories the chart keeps only its title, the empty chart the interface asks
        // for.
        if (categories.isEmpty()) {
            return;
        }
        auto* bars = new QBarSet(valueTitle);
        bars->append(values);
        auto* series = new QBarSeries;
        series->append(bars);
        chart_->addSeries(series);
        auto* categoryAxis = new QBarCategoryAxis;
        categoryAxis->append(categories);
        chart_->addAxis(categoryAxis, Qt::AlignBottom);
        series->attachAxis(categoryAxis);
        auto* valueAxis = new QValueAxis;
        // A step below 1 would divide by zero on the next line, so it is raised to 1.
        step = std::max(step, 1);
        // Rounds top up to a multiple of step. Top 17 with step 5 gives (17 + 4) / 5 * 5 = 20, top
        // 20 stays 20, and top 0 gives a range from 0 to 0.
        valueAxis->setRange(0, (top + step - 1) / step * step);
        valueAxis->setTickType(QValueAxis::TicksDynamic);
        // Dynamic ticks anchored at 0 with the step as interval mark 0, step, 2·step and so on.
        // The "%d" format below shows them as whole numbers.
        valueAxis->setTickAnchor(0);
        valueAxis->setTickInterval(step);
        valueAxis->setTitleText(valueTitle);
        valueAxis->setLabelFormat(QStringLiteral("%d"));
        chart_->addAxis(valueAxis, Qt::AlignLeft);
        series->attachAxis(valueAxis);
    }

    /// The view is what takes the focus and what a screen reader reads.
    void SetAccessibleName(const QString& name) {
        setAccessibleName(name);
        view_->setAccessibleName(name);
    }

private:
    QChart* chart_;
    QChartView* view_;
};

} // namespace

BarChart* QtChartsPlugin::CreateBarChart(const QString& title, const QString& accessibleName,
                                         QWidget* parent) {
    // The parent owns the new chart through Qt's widget parenting.
    auto* chart = new QtChartsBarChart(title, parent);
    chart->SetAccessibleName(accessibleName);
    return chart;
}

} // namespace platform
