/*
 * Fetches the named plugin's instance from the folder and casts it to the search interface. The
 * result is null when the instance does not implement that interface.
 */
#include "platform/materials_search.h"

#include "platform/plugin_loader.h"

namespace platform {

MaterialsSearchPlugin* LoadMaterialsSearch(const QString& pluginFolder) {
    return qobject_cast<MaterialsSearchPlugin*>(PluginInstance(pluginFolder, kSearchPluginName));
}

} // namespace platform
