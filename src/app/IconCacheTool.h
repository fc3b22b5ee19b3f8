#pragma once
// `sixlanes icon-cache FILE`: rasterises content/svg into an icon cache file, for a build whose
// platform cannot draw SVG (the browser page ships the file instead of the drawing library).

namespace sl::app {

int RunIconCacheTool(int argc, char** argv);

}  // namespace sl::app
