#pragma once

// Records of the constant module, model and parameter-control tables of the effect manager.

// An integer (x, y) pair as the tables store it.
struct tagAttrPoint
{
    int x;
    int y;
};

struct tagModuleAttributes
{
    const char* fullName;
    tagAttrPoint defaultPosition;
    bool canOrder;
    bool canDisconnect;
    bool selectable;
    int dependentModule; // -1 for none
    bool stereo;
};

struct tagModelAttributes
{
    const char* fullName;
    const char* shortName;
};

struct tagAmpCabCombination
{
    int ampModel;
    int cabinetModel;
    int catalogRow;
    int catalogColumn;
    const char* moduleImageName;
    const char* name;
};

// One control of a model's editing panel.
struct tagParamAttributes
{
    enum RowKind { kParameter = 0, kBypass = 1 };
    enum ControlKind { kKnob = 0, kButton = 1, kHorizontalSlider = 2, kVerticalSlider = 3 };

    int rowKind;
    int controlKind;
    const char* imageName;
    const char* secondImageName; // the slider's thumb; empty otherwise
    bool multipleStates;
    tagAttrPoint position;
    const char* hintKey;
    tagAttrPoint tooltipOffset;
};
