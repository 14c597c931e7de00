#pragma once
// The program's plugins: libraries next to the program that bring in large libraries of
// their own (the browser engine, the search index, the charts), loaded when first needed
// or a moment after the login is on screen, so that the login does not wait for them.

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace platform {

/// A plugin's file in a folder, by its name without the platform's suffix.
QString PluginPath(const QString& pluginFolder, const char* name);

/// The plugin's object; its library is loaded at the first call and stays. Null, with a
/// warning that says why, when the file is missing or cannot be loaded.
QObject* PluginInstance(const QString& pluginFolder, const char* name);

/// Runs a job once, delayMs after the window has painted for the first time: the window
/// reaches the screen first, and the job runs while the user reads it.
void RunAfterFirstPaint(QWidget* window, int delayMs, std::function<void()> job);

} // namespace platform
