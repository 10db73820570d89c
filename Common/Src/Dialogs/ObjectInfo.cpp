// The Object Info dialog: its command, the page registry, filling the pages from the selection, the
// remembered tab, and the one undo group of an Apply.
#include "Dialogs/ObjectInfo.h"

#include "Dialogs/AnimationPages.h"
#include "Dialogs/AuxViewPage.h"
#include "Dialogs/ColorLabel.h"
#include "Dialogs/ConicPolygonHelixPages.h"
#include "Dialogs/CurvePages.h"
#include "Dialogs/DimensionFamilyPages.h"
#include "Dialogs/DimensionPage.h"
#include "Dialogs/DisplayPage.h"
#include "Dialogs/EditPage.h"
#include "Dialogs/EntDataPage.h"
#include "Dialogs/FaceListPages.h"
#include "Dialogs/FeatureHistoryPage.h"
#include "Dialogs/FeatureParamPages.h"
#include "Dialogs/FeatureValuePages.h"
#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/GroupPlacementPages.h"
#include "Dialogs/HatchImagePages.h"
#include "Dialogs/InstancePages.h"
#include "Dialogs/LightPages.h"
#include "Dialogs/MeshCurvePage.h"
#include "Dialogs/PatternPages.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/SkinPages.h"
#include "Dialogs/SolidPrimitivePages.h"
#include "Dialogs/SplinePages.h"
#include "Dialogs/SurfaceInfoPages.h"
#include "Dialogs/SurfacePages.h"
#include "Dialogs/TextPages.h"
#include "Dialogs/VertexListPages.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityKinds.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Platform/SysControls.h"
#include "Platform/SysSound.h"
#include "Shell/ErrorLog.h"
#include "Shell/MenuBar.h"
#include "Solids/LinkedSolids.h"
#include "UserIo/Buttons.h"
#include "UserIo/PointInput.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/WindowTable.h"

#include <algorithm>
#include <utility>

// Shows and edits the values of the selected entities on tabbed pages that change with the
// selection. ObjectInfoCommand opens, hides, disables or deletes the one dialog held here. Opening
// it leads through RefreshObjectInfo to FillPages, which offers the selected entities to the
// registered pages and makes tabs of those that become active. Apply lets these pages write inside
// one undo group, regenerates, and takes the group back on failure. The titles have to be loaded
// before the dialog is built, because its constructor reads them.
ObjectInfoDialog* gObjectInfoDialog = nullptr;

namespace {

constexpr int32_t kInfoMenuGroup = 138;
constexpr int32_t kInfoMenuItem = 16;
constexpr int kFaceIds = 1;
// The name goes to DialogBase as the dialog's settings section, and the startup flag of codes 99
// and 100 is kept under it too.
constexpr const char16_t* kInfoSection = u"Object Info";
constexpr const char16_t* kInfoStartupKey = u"DisplayAtStartup";

// Placement codes of DialogBase::PlaceDialog: against the frame, inside its right edge.
constexpr int32_t kPlaceOverFrame = 0x10000000;
constexpr int32_t kPlaceAtRight = 0x80;

// The nesting of -5/-4 requests.
int gDisableCount = 0;

// Titles looked up once, on the first command.
String gCaption;
// Shared by the typed pages, which is why a clicked tab is found by its position and not by its
// title.
String gPageTitle;
String gEntDataTitle;
String gDisplayTitle;

// The caption doubles as the mark that loading is done, so later commands return at once; if it
// came back empty, the next command would look up all four again.
void LoadTitles() {
    if (!gCaption.IsEmpty())
        return;
    gCaption = StringRef(1628).GetString();
    gPageTitle = StringRef(3989).GetString();
    gEntDataTitle = StringRef(3990).GetString();
    gDisplayTitle = StringRef(3499).GetString();
}

struct TypeName {
    int32_t code;
    const char16_t* name;
};

// ControlKey builds its keys from these names, so changing a name changes the key of each control
// on that page. Codes need not be listed: 69 and 71, for instance, have no entry, and a page with
// such a code is keyed by its title and number.
constexpr TypeName kTypeNames[] = {
    {10, u"ENTDATA"},
    {11, u"POINT"},
    {12, u"LINE"},
    {13, u"CIRCLE"},
    {14, u"ARC"},
    {15, u"ELLIPSE"},
    {16, u"SPLINE"},
    {17, u"POLYGON"},
    {18, u"MeshARB"},
    {19, u"MeshCCRV"},
    {20, u"SurfacePLN"},
    {21, u"SurfaceREV"},
    {22, u"SurfaceSWP"},
    {23, u"SurfacePIPE"},
    {24, u"DISPLAY"},
    {25, u"SolidSPHERE"},
    {26, u"SolidSLAB"},
    {27, u"SolidBLOCK"},
    {28, u"SolidCYLINDER"},
    {29, u"SolidCONE"},
    {30, u"SolidTORUS"},
    {31, u"SolidPYRAMID"},
    {32, u"SolidPRISM"},
    {33, u"SolidSHELL"},
    {34, u"SolidFILLET"},
    {35, u"SolidCHAMFER"},
    {36, u"SolidHOLE"},
    {37, u"SolidBOSS"},
    {38, u"SolidDRAFT"},
    {39, u"SolidPARTING"},
    {40, u"SolidCUTOUT"},
    {41, u"SolidADDON"},
    {42, u"SolidLATHE"},
    {43, u"SolidEXTRUDE"},
    {44, u"SolidSWEEP"},
    {45, u"SolidPIPE"},
    {46, u"TEXT"},
    {47, u"DIMENSION"},
    {48, u"CONIC"},
    {49, u"InstanceTRANS"},
    {50, u"InstanceSCALE"},
    {51, u"InstanceMIRROR"},
    {52, u"InstanceROTATE"},
    {53, u"SurfaceDRAFT"},
    {54, u"SurfacePOLYC"},
    {55, u"LIGHT"},
    {56, u"VECTORSPL"},
    {57, u"SolidLINEARFILLET"},
    {58, u"SolidRONLYFILLET"},
    {59, u"HELIX"},
    {60, u"SolidLINCHAMFER"},
    {61, u"SolidANGCHAMFER"},
    {62, u"SurfaceTANGENT"},
    {63, u"SolidVARFILLET"},
    {64, u"IMAGE"},
    {65, u"SYMBOL"},
    {66, u"SurfaceBLEND"},
    {67, u"SolidFACEMOVE"},
    {68, u"SolidTHICKEN"},
    {70, u"SolidDEFORM"},
    {72, u"DimensionBALLOON"},
    {73, u"DimensionCENTER"},
    {74, u"ASSEMBLY"},
    {75, u"HATCH"},
    {76, u"DimensionSECTION"},
    {77, u"AUXVIEW"},
    {78, u"SurfaceOFFSET"},
    {79, u"BEZSPLINE"},
    {80, u"SolidLOFT"},
    {81, u"SolidELLIPSOID"},
    {82, u"SolidOFFSETFACE"},
};

// A hidden dialog still exists, so the pointer alone does not tell whether it is shown.
bool IsInfoShown() {
    return gObjectInfoDialog && gObjectInfoDialog->IsOpen();
}

void CheckMenu() {
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kInfoMenuGroup, kInfoMenuItem, IsInfoShown());
}

// Builds the dialog on first use and afterwards reopens the same object, which survives hiding. If
// no window could be made, the object is deleted and the global stays null, so the next call tries
// again.
bool OpenInfo() {
    if (!gObjectInfoDialog) {
        auto* dialog = new ObjectInfoDialog;
        if (!dialog->Window()) {
            delete dialog;
            return false;
        }
        // The global is set before the dialog opens because the opening event calls
        // RefreshObjectInfo, which reaches the dialog through it.
        gObjectInfoDialog = dialog;
    }
    if (!gObjectInfoDialog->IsOpen())
        gObjectInfoDialog->RunModal();
    return true;
}

// Whether the two texts agree over the first one's length.
bool StartsWith(const String& text, const String& prefix) {
    // The length test refuses a text shorter than the prefix: "Plate 2" starts with "Plate", but
    // "Plate" does not start with "Plate 2".
    return text.Length() >= prefix.Length() && text.Mid(0, prefix.Length()).Equals(prefix);
}

} // namespace

// Returns null for a code without an entry, which callers have to test; ControlKey then falls back
// to the page's title.
const char16_t* EditPageTypeName(int32_t typeCode) {
    for (const TypeName& entry : kTypeNames)
        if (entry.code == typeCode)
            return entry.name;
    return nullptr;
}

// Takes the first match. Among registered pages there is just one, since AddEditPage refuses a
// type code already in use.
EditPage* FindEditPage(int32_t typeCode, const std::vector<EditPage*>& pages) {
    for (EditPage* page : pages)
        if (page->TypeCode() == typeCode)
            return page;
    return nullptr;
}

// Registers the pages once and keeps them for the dialog's life; FillPages later decides which of
// them get a tab. The order of registration is also the order in which entities are offered, tabs
// appear and changes are applied. Without a window the constructor stops before making any page,
// and OpenInfo deletes the object.
ObjectInfoDialog::ObjectInfoDialog()
    : DialogBase(nullptr, gCaption.Text(), IntRect{0, 0, kInfoWidth, kInfoHeight}, 0, 0, kInfoSection) {
    if (!Window())
        return;
    SetMenuCommand(kInfoMenuGroup, kInfoMenuItem);
    // Until the user has moved it, the dialog stands at the frame's right edge, half way down, where it
    // covers the least of the drawing; a saved placement wins.
    FinishLayout(kPlaceOverFrame | kPlaceAtRight, nullptr);
    mTabs = new TabControl(this, kObjectInfoTabs, kStyleContainer, IntRect{10, 19, kInfoWidth - 10, 289});
    AddControl(mTabs);
    // This page stands in whenever no other page has a tab. It is registered like the others so
    // that the destructor deletes it with them.
    mBlankPage = new EditPage(this, kBlankPageCode, u" ", 0);
    AddEditPage(mBlankPage);
    mTabs->AddPage(mBlankPage);
    // Typed pages register here, in their fixed order, as they are built.
    const char16_t* title = gPageTitle.Text();
    // Each page needs a type code of its own: one that AddEditPage refuses stays out of the loops
    // that fill, show and apply pages.
    AddEditPage(new PointEditPage(this, title, 0));
    AddEditPage(new LineEditPage(this, title, 0));
    AddEditPage(new CircleEditPage(this, title, 0));
    AddEditPage(new ArcEditPage(this, title, 0));
    AddEditPage(new EllipseEditPage(this, title, 0));
    AddEditPage(new SplineEditPage(this, title, 0));
    AddEditPage(new BezSplineEditPage(this, title, 0));
    AddEditPage(new VectorSplEditPage(this, title, 0));
    AddEditPage(new ConicEditPage(this, title, 0));
    AddEditPage(new PolygonEditPage(this, title, 0));
    AddEditPage(new HelixEditPage(this, title, 0));
    AddEditPage(new MeshArbEditPage(this, title, 0));
    AddEditPage(new MeshCcrvEditPage(this, title, 0));
    AddEditPage(new SurfacePlnEditPage(this, title, 0));
    AddEditPage(new SurfaceRevEditPage(this, title, 0));
    AddEditPage(new SurfaceSwpEditPage(this, title, 0));
    AddEditPage(new SurfacePipeEditPage(this, title, 0));
    AddEditPage(new SurfaceDraftEditPage(this, title, 0));
    AddEditPage(new SurfacePolycEditPage(this, title, 0));
    AddEditPage(new SurfaceTangentEditPage(this, title, 0));
    AddEditPage(new SurfaceBlendEditPage(this, title, 0));
    AddEditPage(new SurfaceOffsetEditPage(this, title, 0));
    AddEditPage(new SplineInfoEditPage(this, title, 0));
    AddEditPage(new SkinOptionsEditPage(this, title, 0));
    AddEditPage(new DeformableSurfaceEditPage(this, title, 0));
    AddEditPage(new PatchMethodEditPage(this, title, 0));
    AddEditPage(new CoverFlatteningEditPage(this, title, 0));
    AddEditPage(new TangentFactorsEditPage(this, title, 0));
    AddEditPage(new SolidSphereEditPage(this, title, 0));
    AddEditPage(new SolidBlockEditPage(this, title, 0));
    AddEditPage(new SolidSlabEditPage(this, title, 0));
    AddEditPage(new SolidCylinderEditPage(this, title, 0));
    AddEditPage(new SolidConeEditPage(this, title, 0));
    AddEditPage(new SolidTorusEditPage(this, title, 0));
    AddEditPage(new SolidPyramidEditPage(this, title, 0));
    AddEditPage(new SolidPrismEditPage(this, title, 0));
    AddEditPage(new SolidShellEditPage(this, title, 0));
    AddEditPage(new SolidFilletEditPage(this, title, 0));
    AddEditPage(new SolidLinearFilletEditPage(this, title, 0));
    AddEditPage(new SolidRonlyFilletEditPage(this, title, 0));
    AddEditPage(new SolidHoleEditPage(this, title, 0));
    AddEditPage(new SolidBossEditPage(this, title, 0));
    AddEditPage(new SolidDraftEditPage(this, title, 0));
    AddEditPage(new SolidPartingEditPage(this, title, 0));
    AddEditPage(new SolidCutoutEditPage(this, title, 0));
    AddEditPage(new SolidAddonEditPage(this, title, 0));
    AddEditPage(new SolidFaceMoveEditPage(this, title, 0));
    AddEditPage(new SolidThickenEditPage(this, title, 0));
    AddEditPage(new SolidDeformEditPage(this, title, 0));
    AddEditPage(new SolidLoftEditPage(this, title, 0));
    AddEditPage(new SolidEllipsoidEditPage(this, title, 0));
    AddEditPage(new SolidOffsetFaceEditPage(this, title, 0));
    AddEditPage(new TwistEditPage(this, title, 0));
    AddEditPage(new StretchEditPage(this, title, 0));
    AddEditPage(new SolidLatheEditPage(this, title, 0));
    AddEditPage(new SolidExtrudeEditPage(this, title, 0));
    AddEditPage(new SolidSweepEditPage(this, title, 0));
    AddEditPage(new SolidPipeEditPage(this, title, 0));
    AddEditPage(new SolidBendEditPage(this, title, 0));
    AddEditPage(new SolidStitchEditPage(this, title, 0));
    AddEditPage(new SolidSketchEditPage(this, title, 0));
    AddEditPage(new SweptWallEditPage(this, title, 0));
    AddEditPage(new SolidTrimEditPage(this, title, 0));
    AddEditPage(new SkinEditPage(this, title, 0));
    // Each form is moved into its page, so its contents must not be relied on after the loop.
    for (PatternPageForm& form : PatternPageForms())
        AddEditPage(new PatternEditPage(this, title, 0, std::move(form)));
    AddEditPage(new TextEditPage(this, title, 0));
    AddEditPage(new DimensionEditPage(this, title, 0));
    AddEditPage(new DimensionBalloonEditPage(this, title, 0));
    AddEditPage(new DimensionCenterEditPage(this, title, 0));
    AddEditPage(new DimensionSectionEditPage(this, title, 0));
    AddEditPage(new FeatureControlEditPage(this, title, 0));
    AddEditPage(new LightEditPage(this, title, 0));
    AddEditPage(new LightShadowEditPage(this, 0));
    AddEditPage(new ImageEditPage(this, title, 0));
    AddEditPage(new SymbolEditPage(this, title, 0));
    AddEditPage(new AssemblyEditPage(this, title, 0));
    AddEditPage(new HatchEditPage(this, title, 0));
    AddEditPage(new InstanceScaleEditPage(this, title, 0));
    AddEditPage(new InstanceTransEditPage(this, title, 0));
    AddEditPage(new InstanceMirrorEditPage(this, title, 0));
    AddEditPage(new InstanceRotateEditPage(this, title, 0));
    AddEditPage(new AuxViewEditPage(this, title, 0));
    AddEditPage(new GroupPlacement2DEditPage(this, title, 0));
    AddEditPage(new GroupPlacement3DEditPage(this, title, 0));
    AddEditPage(new AnimationEditPage(this, title, 0));
    AddEditPage(new UpVectorEditPage(this, title, 0));
    AddEditPage(new AnimationVectorEditPage(this, title, 0));
    AddEditPage(new DisplayEditPage(this, gDisplayTitle.Text(), 0));
    AddEditPage(new EntDataEditPage(this, gEntDataTitle.Text(), 0));
    // The text is a placeholder, overwritten by the first FillPages that has a selection to work
    // on.
    mStatus = new ColorLabel(this, kObjectInfoStatus, 0, IntRect{10, 3, kInfoWidth - 10, 16},
                             u"Entity count info goes here");
    AddControl(mStatus);
    AddControl(new PushButton(this, kObjectInfoApply, 1, StringRef(2159).GetText(),
                              IntRect{kInfoWidth - 89, 297, kInfoWidth - 14, 320}));
    mRememberedTab = u"";
}

ObjectInfoDialog::~ObjectInfoDialog() {
    // Set first, so that a FillPages call arriving during the teardown returns at once. The tabs
    // then let go of the pages before these are deleted.
    mClosing = 1;
    RemoveTabs();
    for (EditPage* page : mPages)
        delete page;
    mPages.clear();
}

// Takes the pages out of the tab control only; they stay registered in mPages and can be added
// again.
void ObjectInfoDialog::RemoveTabs() {
    if (mTabs)
        mTabs->RemoveTabs();
}

// Returns 1 and takes the page over, or logs the reason and returns 0. The null test comes first
// because the last one calls TypeCode. The pointer test precedes the code test because a page
// registered twice would also match its own code and be logged as a duplicate id.
int16_t ObjectInfoDialog::AddEditPage(EditPage* page) {
    const char16_t* refusal = nullptr;
    if (!page)
        refusal = u"AddEditPage (NIL)";
    else if (std::find(mPages.begin(), mPages.end(), page) != mPages.end())
        refusal = u"AddEditPage (DUPLICATE_PTR)";
    else if (FindEditPage(page->TypeCode(), mPages))
        refusal = u"AddEditPage (DUPLICATE_ID)";
    if (refusal) {
        LogWarning(String(refusal), u"ObjectInfo.cpp", __LINE__);
        return 0;
    }
    mPages.push_back(page);
    return 1;
}

EditPage* ObjectInfoDialog::FindPage(int32_t typeCode) const {
    return FindEditPage(typeCode, mPages);
}

// The cast holds because only EditPage objects are added to the tab control.
EditPage* ObjectInfoDialog::CurrentPage() const {
    return mTabs ? static_cast<EditPage*>(mTabs->Panes().CurrentPane()) : nullptr;
}

// Finds the entity whose values are to be shown for a selection record, which may differ from the
// one recorded. Null means a missing selection, an index out of range or an empty record.
DrawingEntity* ObjectInfoDialog::GetSelectedEntity(SelectionSet* selection, int32_t index) {
    if (!selection || index < 0 || index >= selection->recordCount)
        return nullptr;
    PickRecord& record = selection->Record(index);
    DrawingEntity* entity = record.entity;
    if (!entity)
        return nullptr;
    // A picked face of a solid stands for the linked feature it belongs to; when none is found, or
    // something other than a face was picked, the solid itself is kept.
    if (entity->Kind() == kSolidKind && record.pickKind == kPickFace) {
        DrawingEntity* feature = nullptr;
        if (HasLinkedSolid(entity, record.FirstItem(), &feature, kFaceIds, 0) && feature)
            entity = feature;
    }
    // Tested after the face step, so it applies to the feature when one was found. An entity
    // belonging to an auxiliary view is replaced by its source.
    if (entity->attributes.auxViewId != 0)
        entity = AuxViewSourceEntity(entity);
    return entity;
}

bool ObjectInfoDialog::GetPageRect(IntRect& rect) {
    if (!mTabs)
        return false;
    int32_t count = 0;
    // The blank page is added to an empty control first, so that the rectangle is asked for with a
    // tab present.
    if (SYS_GetTabCount(mTabs->Window(), &count) && count == 0 && mBlankPage)
        mTabs->AddPage(mBlankPage);
    return SYS_GetTabPageRect(mTabs->Window(), &rect);
}

// Leaves no page holding an entity, and disables Apply because nothing is left to write to.
void ObjectInfoDialog::ForgetEntities() {
    for (EditPage* page : mPages)
        page->Reset();
    DisableControl(kObjectInfoApply);
}

// Rebuilds the tabs from the selection, or with a null selection only refreshes the values of the
// active pages and leaves tabs, status and Apply as they are.
void ObjectInfoDialog::FillPages(SelectionSet* selection) {
    if (!IsOpen() || mClosing)
        return;
    if (!selection) {
        for (EditPage* page : mPages)
            if (page->IsActive())
                page->RefreshValues();
        return;
    }
    int32_t count = 0;
    String nameText, typeText;
    // The tabs go and every page is reset before the first entity is offered, so entities of the
    // previous selection cannot mix with the new ones.
    RemoveTabs();
    for (EditPage* page : mPages)
        page->Reset();
    for (int32_t i = 0; i < selection->recordCount; ++i) {
        DrawingEntity* recorded = selection->Record(i).entity;
        // A record can outlast its entity's selection, so unselected and erased ones are skipped.
        // The recorded entity is tested, not the one GetSelectedEntity returns, because a feature
        // or source need not be selected itself.
        if (!recorded || !recorded->attributes.selected || recorded->IsErased())
            continue;
        DrawingEntity* entity = GetSelectedEntity(selection, i);
        bool taken = false;
        // AcceptsEntity stands to the left of the || so that it is called on every page. With the
        // operands swapped, the first page to accept would keep the later ones from seeing the
        // entity.
        for (EditPage* page : mPages)
            taken = page->AcceptsEntity(selection, i) || taken;
        // Only entities that some page took are counted, so the status may show fewer than the
        // selection holds.
        if (!entity || !taken)
            continue;
        // The texts are only looked up while a common one is still kept: a select-all of thousands
        // loses both after a few entities.
        const bool first = count == 0;
        String name;
        if (first || !nameText.IsEmpty())
            entity->GetDefaultName(name, true);
        String type;
        if (first || !typeText.IsEmpty())
            EntityTypeName(entity->Kind(), entity->attributes.subtype, type, 0);
        if (++count == 1) {
            nameText = name;
            typeText = type;
            continue;
        }
        // The first entity's text is the one compared against: after "Plate", a "Plate 2" keeps it
        // and a "Bolt" drops it. A dropped text is not taken up again.
        if (!nameText.IsEmpty() && !StartsWith(name, nameText))
            nameText = u"";
        if (!typeText.IsEmpty() && !StartsWith(type, typeText))
            typeText = u"";
    }
    for (EditPage* page : mPages)
        if (page->IsActive())
            mTabs->AddPage(page);
    // The user's tab is kept across selections where a page still bears its title; otherwise the
    // first tab is selected and its title is remembered from now on.
    if (!mTabs->SelectPageByName(mRememberedTab.Text())) {
        mTabs->SelectPage(0);
        if (EditPage* first = CurrentPage())
            mRememberedTab = first->GetTitle();
    }
    for (EditPage* page : mPages)
        if (page->IsActive())
            page->ShowValues();
    int32_t tabs = 0;
    SYS_GetTabCount(mTabs->Window(), &tabs);
    // With nothing accepted there is no active page, and the control would be left without a tab.
    if (tabs == 0 && mBlankPage) {
        mTabs->AddPage(mBlankPage);
        mTabs->SelectPage(kBlankPageCode);
    }
    // One entity takes string 2333, none or several take 2334. The number follows, then the common
    // name or, failing that, the common type: three entities sharing "Plate" end the line with "3
    // Plate".
    String status = StringRef(count == 1 ? 2333 : 2334).GetString();
    status.AppendFormat(u" %ld", count);
    if (!nameText.IsEmpty()) {
        status += u" ";
        status += nameText;
    } else if (!typeText.IsEmpty()) {
        status += u" ";
        status += typeText;
    }
    SetControlText(kObjectInfoStatus, status.Text());
    // A first setting only: SelectRememberedTab below narrows it to what the remembered page can
    // apply, so it has to run after this line.
    EnableControl(kObjectInfoApply, count > 0);
    FitTabRow();
    SelectRememberedTab();
}

void ObjectInfoDialog::FitTabRow() {
    int32_t shortfall = 0;
    if (!mTabs || !SYS_GetTabRowShortfall(mTabs->Window(), &shortfall))
        return;
    // A few pixels spare, so that the last tab's frame is not cut. The dialog never narrows again while
    // it is open: a width that followed every change of selection would move its controls under the
    // pointer.
    if (shortfall <= 0)
        return;
    // The widening adds up over calls: a shortfall of 20 gives 24, and a later one of 6 adds 10,
    // for 34 in all.
    const int32_t change = shortfall + 4;
    const int32_t wider = mWiderBy + change;
    mWiderBy = wider;
    const int32_t width = kInfoWidth + wider;
    // These rectangles repeat the constructor's with the new width in place of kInfoWidth, so a
    // change of layout has to be made in both places.
    SetControlRect(kObjectInfoTabs, IntRect{10, 19, width - 10, 289});
    SetControlRect(kObjectInfoStatus, IntRect{10, 3, width - 10, 16});
    SetControlRect(kObjectInfoApply, IntRect{width - 89, 297, width - 14, 320});
    // The dialog grows to the left: by default it stands against the frame's right edge.
    SetSize(width, kInfoHeight);
    // Only this call's change is used, not the total in mWiderBy, since earlier widenings have
    // already moved the dialog. The right edge stays where it was.
    MoveBy(-change, 0);
    KeepOnScreen();
}

// Selects no tab itself: it looks up the page with the remembered title and sets Apply by that
// page. If none is found, Apply keeps its state.
void ObjectInfoDialog::SelectRememberedTab() {
    if (!mTabs)
        return;
    auto* page = static_cast<EditPage*>(mTabs->Panes().FindPaneByTitle(mRememberedTab.Text()));
    if (!page)
        return;
    // A page that lost its entities cannot apply either.
    EnableControl(kObjectInfoApply, page->IsActive() && page->CanApply());
}

// Writes the pages' changes as one undoable step. Without an undo list or an open group it only
// shows a message, and no page is touched.
void ObjectInfoDialog::ApplyChanges() {
    if (!gUndoList) {
        MessageBox(1, StringRef(1627).GetText(), gCaption.Text());
        return;
    }
    BeginUndo(StringRef(2335).GetText());
    bool failed = false;
    if (!IsUndoOpen()) {
        // Writing without a group could not be undone: nothing is applied.
        MessageBox(1, StringRef(1627).GetText(), gCaption.Text());
        return;
    }
    // All pages write before anything is regenerated, so the regeneration works on the complete
    // set of changes.
    for (EditPage* page : mPages)
        if (page->IsActive() && page->CanApply())
            page->Apply();
    // With automatic regeneration on, one call covers the drawing. Otherwise each page regenerates
    // its own entities, and the first failure ends the loop, since the whole group is then taken
    // back anyway.
    if (gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->AutoRegen) {
        failed = !RegenerateDrawing(1);
    } else {
        for (EditPage* page : mPages)
            if (page->IsActive() && page->CanApply() && !page->RegenerateEntities()) {
                failed = true;
                break;
            }
    }
    // The group is closed on success and failure alike, and before the Undo call below, which
    // works on closed groups.
    const int16_t closed = EndUndo();
    if (failed) {
        MessageBox(1, StringRef(1627).GetText(), gCaption.Text());
        // The group goes, not to the redo list: the entities are as they were before the Apply.
        if (closed > 0)
            gUndoList->Undo(1, 2);
        gUndoList->UpdateUndoMenuText(false);
    }
    if (gAppState)
        SetCursorMode(1, 0, gAppState->currentWindow);
}

// The two BatchSelectionUpdate calls belong together. ApplyChanges has early returns, but they
// come back here, so the closing call is still reached after a refused Apply.
void ObjectInfoDialog::ApplyAsButton() {
    BatchSelectionUpdate(1);
    ApplyChanges();
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 2);
    BatchSelectionUpdate(2);
}

// Keeps the dialog object, its pages and the remembered tab for the next opening. The menu is
// updated last, because CheckMenu reads whether the dialog is still open.
void ObjectInfoDialog::HideDialog() {
    RemoveTabs();
    ForgetEntities();
    Close();
    CheckMenu();
}

// Handles the dialog's own controls here and passes other ids to the tab control's pane. Cancel
// and the close request both hide the dialog and do not delete it.
void ObjectInfoDialog::OnEvent(int32_t id, vekEvent& event) {
    switch (id) {
    case kObjectInfoApply:
        if (event.reason == kEventButtonClick) {
            ApplyAsButton();
            event.handled = 1;
        }
        return;
    case kIdCancel:
        if (event.reason == kEventButtonClick) {
            HideDialog();
            event.handled = 1;
        }
        return;
    case kDialogId:
        if (event.reason == kEventCloseRequest) {
            HideDialog();
            event.handled = 1;
        } else if (event.reason == kEventDialogOpening) {
            // The pages were emptied when the dialog was hidden, so each opening fills them from
            // the present selection.
            RefreshObjectInfo(0);
        }
        return;
    case kObjectInfoTabs:
        if (event.reason == kEventTabChanging) {
            if (auto* tab = dynamic_cast<TabEvent*>(&event))
                tab->answer = 0;
        } else if (event.reason == kEventTabChanged) {
            char16_t title[257] = {};
            int32_t index = -1;
            // The limit of 256 leaves the last of the 257 zeroed characters as terminator.
            if (SYS_GetCurrentTab(mTabs->Window(), &index, title, 256)) {
                mRememberedTab = title;
                // Every typed page shares one caption: the clicked tab's own page is shown.
                int32_t position = 0;
                // The tab's index is matched against a running pane position, so index 2 selects
                // the third pane. This holds as long as panes and tabs keep the same order.
                mTabs->Panes().ForEachPane([&](DialogPane* pane) {
                    if (position++ == index)
                        mTabs->Panes().SelectPane(pane->Id());
                });
            }
            // The newly shown page may differ from the last one in whether it can apply.
            SelectRememberedTab();
        }
        return;
    default:
        if (mTabs)
            mTabs->ForwardToPane(this, id, event);
        return;
    }
}

// Names a control by its page and its position there: the third control of the page with type code
// 12 gets "LINE c3". Moving a control within its page therefore changes its key. Controls on no
// page are left to DialogBase, the only user of the counter.
String ObjectInfoDialog::ControlKey(const DialogControl* control, int32_t& counter) {
    for (EditPage* page : mPages) {
        const int32_t position = page->IndexOf(control);
        // IndexOf counts from 1, and 0 means that the control is not on this page.
        if (position == 0)
            continue;
        String key;
        if (const char16_t* name = EditPageTypeName(page->TypeCode()))
            key.Format(u"%s c%lu", name, position);
        else
            key.Format(u"%s%lu c%lu", page->GetTitle().Text(), page->TypeCode(), position);
        return key;
    }
    return DialogBase::ControlKey(control, counter);
}

// Shifts the rectangle of a control on a shown page by the pane area's origin; mode 0 adds it and
// any other mode subtracts it. With the area at left 14, top 45, a rectangle 10, 10, 60, 23
// becomes 24, 55, 74, 68 and keeps its size. Other controls are left alone.
void ObjectInfoDialog::AdjustDescriptionRect(DialogControl* control, IntRect& rect, int16_t mode) {
    if (!mTabs)
        return;
    for (EditPage* page : mPages) {
        if (!page->IsShown() || page->IndexOf(control) == 0)
            continue;
        const IntRect& area = mTabs->Panes().Rect();
        const int32_t sign = mode ? -1 : 1;
        rect.left += sign * area.left;
        rect.right += sign * area.left;
        rect.top += sign * area.top;
        rect.bottom += sign * area.top;
        return;
    }
}

// Brings an open dialog up to date. A nonzero valuesOnly passes a null selection on, which makes
// FillPages refresh values without rebuilding the tabs.
void RefreshObjectInfo(int valuesOnly) {
    if (!IsInfoShown())
        return;
    // An empty selection list is rebuilt from the entities' flags first, so entities still marked
    // as selected are not missed.
    if (gSelection && gSelection->recordCount == 0)
        RebuildSelectionFromFlags();
    if (!gAppState || gAppState->currentWindow < 0) {
        // Without a window the selection may name freed entities: no page may keep them.
        gObjectInfoDialog->ForgetEntities();
        return;
    }
    gObjectInfoDialog->FillPages(valuesOnly ? nullptr : gSelection);
    RefreshWindow(gAppState->currentWindow, 0);
}

// Runs one request by code: 1 opens, -2 toggles, -1 hides, 0 deletes, -5 and -4 disable and
// enable, 99 and 100 read and store the startup state. The result is 1 when the dialog is shown
// afterwards and -1 otherwise, whatever the code.
int16_t ObjectInfoCommand(int16_t code) {
    LoadTitles();
    switch (code) {
    case 1:
        OpenInfo();
        break;
    case -2:
        if (IsInfoShown())
            gObjectInfoDialog->HideDialog();
        else
            OpenInfo();
        break;
    case -1:
        if (gObjectInfoDialog)
            gObjectInfoDialog->HideDialog();
        break;
    case 0:
        delete gObjectInfoDialog;
        // Cleared at once, because CheckMenu and the return value below read the pointer.
        gObjectInfoDialog = nullptr;
        break;
    case -4:
        if (!gObjectInfoDialog)
            break;
        // Requests nest: after two of -5, the first -4 lowers the count to 1 and the window stays
        // disabled; the second reaches 0 and enables it. A -4 with none pending beeps.
        if (gDisableCount == 0)
            SYS_Beep();
        else
            --gDisableCount;
        if (gDisableCount == 0)
            SYS_EnableWindow(gObjectInfoDialog->Window(), true);
        break;
    case -5:
        if (!gObjectInfoDialog)
            break;
        ++gDisableCount;
        SYS_EnableWindow(gObjectInfoDialog->Window(), false);
        break;
    case 99: {
        const String path = DialogsFile();
        // Opens the dialog at startup only if the flag stored by code 100 says that it was shown.
        if (IniGetBool(kInfoSection, kInfoStartupKey, 0, path.Text())) {
            gCommandState = 1;
            OpenInfo();
        }
        break;
    }
    case 100: {
        const String path = DialogsFile();
        // The state is read at this moment, so this code has to come before code 0; once the
        // dialog is deleted, it would be stored as not shown.
        IniPutBool(kInfoSection, kInfoStartupKey, IsInfoShown(), path.Text());
        break;
    }
    default:
        break;
    }
    CheckMenu();
    return IsInfoShown() ? 1 : -1;
}
