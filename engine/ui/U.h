#pragma once

// The UI's static utilities, one header per family.
#include "engine/ui/UArrays.h"
#include "engine/ui/UAssetPaths.h"
#include "engine/ui/UFonts.h"
#include "engine/ui/UGeometry.h"
#include "engine/ui/UScaledImages.h"
#include "engine/ui/UTextUtil.h"
#include "engine/ui/UWidgets.h"
#include "engine/ui/UXmlReaders.h"
