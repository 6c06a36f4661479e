/*
 * Declares one mapping class per controller model. The classes add nothing but a constructor that
 * selects the model's table layout; lookups come from VxTableMapping, and
 * VxGamepadMapping::create() builds an instance ready for use.
 */
#pragma once
#include "engine/gamepad/mappings/VxTableMapping.h"

namespace vx {

// Controller models with two sticks, two triggers and no attachments.

class XInputMapping : public VxTableMapping {
public:
    XInputMapping();
};

class PS4Mapping : public VxTableMapping {
public:
    PS4Mapping();
};

class PSVitaMapping : public VxTableMapping {
public:
    PSVitaMapping();
};

class LogitechMapping : public VxTableMapping {
public:
    LogitechMapping();
};

class OUYAMapping : public VxTableMapping {
public:
    OUYAMapping();
};

class MFiMapping : public VxTableMapping {
public:
    MFiMapping();
};

class SwitchProMapping : public VxTableMapping {
public:
    SwitchProMapping();
};

}  // namespace vx
