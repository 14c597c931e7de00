/*
 * Builds the bar charts the windows show. MakeBarChart asks PluginInstance for the charts plugin,
 * and when that yields a BarChartPlugin, the plugin builds the chart. Otherwise it builds a
 * TextBarChart: a label listing the title, a notice that charts are missing, and one line per
 * value. The text fallback ignores top and step because it draws no axis.
 */
#include "platform/bar_chart.h"

#include "platform/plugin_loader.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace platform {
namespace {

/// The chart as lines of text, for a program whose charts plugin is missing.
class TextBarChart final : public BarChart {
public:
    TextBarChart(const QString& title, QWidget* parent) : BarChart(parent), title_(title) {
        label_ = new QLabel(this);
        label_->setTextFormat(Qt::PlainText);
        label_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        label_->setWordWrap(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label_);
        // Shows the title and the notice at once, before any data arrives.
        ShowBars({}, {}, 0, 1, {});
    }

    void ShowBars(const QStringList& categories, const QList<qreal>& values, int, int,
                  const QString& valueTitle) override {
        QStringList lines{title_, QStringLiteral("(диаграммы недоступны: модуль диаграмм не "
                                                 "найден)")};
        if (!categories.isEmpty()) {
            lines << valueTitle + QLatin1Char(':');
        }
        const QLocale russian(QLocale::Russian);
        // Stops at the shorter of the two lists, so unmatched categories or values are dropped.
        for (qsizetype i = 0; i < categories.size() && i < values.size(); ++i) {
            lines << QStringLiteral("%1: %2").arg(categories[i],
                                                  russian.toString(values[i], 'g', 4));
        }
        label_->setText(lines.join(QLatin1Char('\n')));
    }

private:
    QString title_;
    QLabel* label_;
};

} // namespace

BarChart* MakeBarChart(const QString& pluginFolder, const QString& title,
                       const QString& accessibleName, QWidget* parent) {
    if (auto* plugin =
            qobject_cast<BarChartPlugin*>(PluginInstance(pluginFolder, kChartsPluginName))) {
        return plugin->CreateBarChart(title, accessibleName, parent);
    }
    // The name is set here because only the plugin path receives it through CreateBarChart.
    auto* chart = new TextBarChart(title, parent);
    chart->setAccessibleName(accessibleName);
    return chart;
}

} // namespace platform
