#pragma once

// The UI's static utilities, one header per family; those that make widgets are in
// engine/ui/widgets/UWidgets.h.
#include "engine/ui/util/UArrays.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UFonts.h"
#include "engine/ui/util/UGeometry.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/util/UTextUtil.h"
#include "engine/ui/util/UXmlReaders.h"
