#pragma once
// The camera lives in engine/camera; this path stays for the core's includes.
#include "engine/camera/VxCamera.h"
