/*
 * Finds assets by upper-cased file name, first in one cache dictionary per preload type and then
 * in a back end that is a component in the scene. The typed loaders, atlases, pools and global
 * copies are built on that one lookup. Init has to run first: it sizes the dictionaries and makes
 * the back end, and without a back end lookups answer null. Bundles are registered after it, since
 * Init starts with an empty back end. Batch preloads fill the same dictionaries through a
 * callback, while asynchronous requests are handed to the back end's queue.
 */
#include "resources/QeResourceManager.h"

#include "resources/GameShaders.h"

#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "core/QeXml.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/TextAsset.h"
#include "resources/QeResourceLoaders.h"
#include "resources/QeResourcesAssetBundles.h"

#include <algorithm>

namespace
{
// LoadImage falls back to this picture; the name includes the extension because it goes straight
// to Load.
constexpr const char* kPlaceholderTexture = "rainbow.png";

// Gives null for a null asset and for one of another type, so a typed loader answers a wrong type
// with null and logs nothing about it.
template <class T> std::shared_ptr<T> As(const std::shared_ptr<engine::Asset>& asset)
{
    return std::dynamic_pointer_cast<T>(asset);
}
} // namespace

// XML documents are read through the cache: the reader gets a text asset that stays in the None
// dictionary until that is cleared, or null when the name leads to something else.
QeResourceManager::QeResourceManager()
{
    // Read through the instance at each load, so a manager made afresh (tests) is the one read.
    QeXml::SetResourceReader(
        [](std::string_view name)
        {
            return As<engine::TextAsset>(
                QeResourceManager::Instance().Load(std::string(name), QeE_PRELOAD_TYPE::None, true));
        });
}

// The atlas registry outlives the manager, so the declarations are withdrawn while the old
// instance still knows which ones it made.
void QeResourceManager::ResetInstanceForTests()
{
    if (HasInstance())
        Instance().ForgetDeclaredAtlases();
    QeSingleton<QeResourceManager>::ResetInstanceForTests();
}

// Cuts the folder part and the last extension only: "ui/Icon.v2.png" gives "Icon.v2". The loaders
// below call this on whatever they are given, so a bare "Icon.v2" is cut to "Icon" as well; names
// with inner dots need their extension.
std::string QeResourceManager::BaseName(std::string_view fileName)
{
    std::string_view file = engine::AssetKey::FileName(fileName);
    size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

// ---------------------------------------------------------------------------------------------
// Init and registration
// ---------------------------------------------------------------------------------------------

void QeResourceManager::Init()
{
    // One empty dictionary for each enumeration value, with the value as index, so the values have
    // to run from 0 without gaps. A repeated Init also drops everything cached so far.
    _dicPreloadRes.assign(engine::Enum<QeE_PRELOAD_TYPE>::Count(), {});
    // Names declared by an earlier Init would otherwise stay taken, and RegisterIfFree would
    // refuse the atlases of newly registered bundles.
    ForgetDeclaredAtlases();
    // Shaders are looked up by name like every other asset.
    GameShaders::Register();

    // An existing pool is emptied rather than replaced, so pointers obtained from FindPool stay
    // valid across a second Init.
    if (_resourcePool)
        ClearPool();
    else
    {
        _resourcePool.emplace();
        _resourcePool->emplace(
            std::type_index(typeid(engine::SceneObject)),
            std::make_unique<QeObjectPool<engine::SceneObject>>(QeE_RESOURCE_TYPE::SceneObject));
    }

    if (_globalInstanceList)
        ClearGlobalInstantiate();
    else
        _globalInstanceList.emplace();

    // A second Init builds a second back end; the first stays in the scene, forgotten.
    engine::SceneObject* object = engine::SceneObject::Create("ResourceObject");
    auto* backend = object->AddComponent<QeResourcesAssetBundles>();
    _resources = backend;
    // The old holder hangs under the previous back end's object. Dropping the handle makes
    // AtlasHolder build a new one under the new object.
    _atlasHolder.Reset();
    backend->Init();

    // Layouts name the templates they include, and their row and part templates, by file name.
    engine::TemplateRegistry::SetResolver(
        [](std::string_view name) -> std::shared_ptr<engine::ObjectTemplate>
        {
            QeResourceManager& resources = Instance();
            const std::string file = BaseName(name) + ".prefab";
            // Asked before loading because Load logs an error for a name it cannot find, whereas
            // an unknown template name here just resolves to null.
            if (!resources.IsExistResource(file))
                return nullptr;
            return resources.LoadPrefab(file, QeE_PRELOAD_TYPE::None);
        });
}

// Withdraws the declarations made by both DeclareAtlas and LoadAtlas, which share this list.
void QeResourceManager::ForgetDeclaredAtlases()
{
    for (const auto& atlas : _declaredAtlases)
    {
        // Only when the registry still holds this atlas: code may have replaced it since.
        if (engine::ui::UIAtlasRegistry::Find(atlas->Name()) == atlas)
            engine::ui::UIAtlasRegistry::Remove(atlas->Name());
    }
    _declaredAtlases.clear();
}

// Loads the description as soon as it is registered, so sprites can find the atlas by name before
// anyone asks for the file. It goes directly to the back end and leaves the cache dictionaries
// alone. The caller must have checked that a back end exists and registered the key with it.
void QeResourceManager::DeclareAtlas(const std::string& key, const QeAssetInfo& asset)
{
    QeResource* backend = Backend();
    auto atlas = std::dynamic_pointer_cast<engine::ui::UIAtlas>(backend->Load(key));
    if (atlas == nullptr)
        return; // a damaged description is logged by its parser
    if (engine::ui::UIAtlasRegistry::RegisterIfFree(atlas))
    {
        _declaredAtlases.push_back(std::move(atlas));
        return;
    }
    // A refusal is worth a warning only when another atlas owns the name. Registering the same key
    // twice can lead back to the very atlas that is declared, and that is no conflict.
    if (engine::ui::UIAtlasRegistry::Find(atlas->Name()) != atlas)
        QeLogger::LogWarning("[QeResourceManager] the atlas '" + atlas->Name() + "' of " + asset.strFileName +
                             " (" + asset.strBundleName + ") is declared already; the first one stays");
}

// The handle is kept as a component, and the cast reaches its QeResource side. It gives null
// before Init and once the back end's object is destroyed, so callers test the result on each use
// rather than keep it.
QeResource* QeResourceManager::Backend() const
{
    return dynamic_cast<QeResource*>(_resources.Get());
}

engine::SceneObject* QeResourceManager::BackendObject() const
{
    engine::Component* backend = _resources.Get();
    return backend != nullptr ? backend->Owner() : nullptr;
}

void QeResourceManager::AddResource(const std::string& key, const QeAssetInfo& asset)
{
    QeResource* backend = Backend();
    if (backend == nullptr)
        return;
    // Registration comes first, since DeclareAtlas loads the asset by this key.
    backend->AddResource(key, asset);
    // Keys are expected in upper case; an atlas passed under a lower-case key would be registered
    // but not declared.
    if (key.ends_with(".ATLAS"))
        DeclareAtlas(key, asset);
}

void QeResourceManager::AddBundle(const std::shared_ptr<engine::AssetSource>& bundle)
{
    if (bundle == nullptr)
        return;
    // The key drops the folder, while the record keeps the entry's full path. Two entries with the
    // same file name in different folders therefore share one key, and the first one registered
    // keeps it.
    for (const std::string& entry : bundle->Entries())
        AddResource(engine::AssetKey::FromName(entry), QeAssetInfo(entry, bundle->Label(), bundle));
}

// Asks the back end only: an asset that is merely in a cache dictionary, where CollectResources
// can put it, counts as absent. Unlike Load, this does not cut off a folder part, so pass a bare
// file name with its extension.
bool QeResourceManager::IsExistResource(const std::string& name) const
{
    QeResource* backend = Backend();
    return backend != nullptr && backend->IsExistResource(engine::AssetKey::UpperCase(name));
}

// ---------------------------------------------------------------------------------------------
// Lookup and cache
// ---------------------------------------------------------------------------------------------

std::map<std::string, QePreloadInfo>* QeResourceManager::Dictionary(QeE_PRELOAD_TYPE type)
{
    // A negative value turns into a huge index, so the single comparison refuses values on both
    // sides of the range. Before Init there are no dictionaries, and every type gives null.
    auto index = static_cast<size_t>(engine::Enum<QeE_PRELOAD_TYPE>::ToUnderlying(type));
    return index < _dicPreloadRes.size() ? &_dicPreloadRes[index] : nullptr;
}

const std::map<std::string, QePreloadInfo>* QeResourceManager::Dictionary(QeE_PRELOAD_TYPE type) const
{
    auto index = static_cast<size_t>(engine::Enum<QeE_PRELOAD_TYPE>::ToUnderlying(type));
    return index < _dicPreloadRes.size() ? &_dicPreloadRes[index] : nullptr;
}

// The type decides only where a newly loaded asset is stored, not where it is looked for: an asset
// cached as Texture is also found by a call that passes None, and it stays in the Texture
// dictionary.
std::shared_ptr<engine::Asset> QeResourceManager::Load(const std::string& fileName, QeE_PRELOAD_TYPE type,
                                                       bool setPreload)
{
    QeResource* backend = Backend();
    if (backend == nullptr || fileName.empty())
        return nullptr;
    // For "ui/Star.png" the cut name is "Star.png", used in the log, and the key is "STAR.PNG".
    // Folders play no part in the lookup.
    const std::string cut(engine::AssetKey::FileName(fileName));
    const std::string key = engine::AssetKey::UpperCase(cut);

    // Dictionaries are kept in the order of their type values.
    for (const auto& dictionary : _dicPreloadRes)
    {
        if (auto cached = dictionary.find(key); cached != dictionary.end())
            return cached->second.obj;
    }

    std::shared_ptr<engine::Asset> obj = backend->Load(key);
    // A failed load leaves no trace in the cache, as SetPreload ignores null. The next call asks
    // the back end again, and succeeds if the asset has been registered meanwhile.
    if (setPreload)
        SetPreload(key, type, obj);
    if (obj == nullptr)
        QeLogger::LogError("Resource is null - " + cut);
    return obj;
}

// The first asset stored under a key stays, and a later one for the same type is ignored. Null
// assets and types without a dictionary are ignored too, so callers need no checks. The key must
// be upper-cased already.
void QeResourceManager::SetPreload(const std::string& key, QeE_PRELOAD_TYPE type,
                                   const std::shared_ptr<engine::Asset>& obj)
{
    auto* dictionary = Dictionary(type);
    if (obj == nullptr || dictionary == nullptr || dictionary->count(key) != 0)
        return;
    // Applied to a reference, typeid gives the asset's actual class, so the record tells a texture
    // from a text asset.
    const engine::Asset& asset = *obj;
    dictionary->emplace(key, QePreloadInfo{type, key, std::type_index(typeid(asset)), obj});
}

// Compares the key as given, so it must be upper-cased. The returned pointer lasts until its
// dictionary is cleared or Init runs again.
const QePreloadInfo* QeResourceManager::FindPreload(QeE_PRELOAD_TYPE type, const std::string& key) const
{
    const auto* dictionary = Dictionary(type);
    if (dictionary == nullptr)
        return nullptr;
    auto found = dictionary->find(key);
    return found != dictionary->end() ? &found->second : nullptr;
}

size_t QeResourceManager::PreloadCount(QeE_PRELOAD_TYPE type) const
{
    const auto* dictionary = Dictionary(type);
    return dictionary != nullptr ? dictionary->size() : 0;
}

// ---------------------------------------------------------------------------------------------
// Typed loaders
// ---------------------------------------------------------------------------------------------

std::shared_ptr<engine::Asset> QeResourceManager::LoadImage(const std::string& fileName, bool setPreload)
{
    if (fileName.empty())
        return nullptr;
    // Any extension is replaced: "Star.jpg" is looked up as "Star.png".
    if (auto asset = Load(BaseName(fileName) + ".png", QeE_PRELOAD_TYPE::Texture, setPreload))
        return asset;
    // The placeholder is cached under None whatever the caller asked for, so clearing the Texture
    // dictionary does not drop it. The result is still null when the placeholder itself is not
    // registered.
    return Load(kPlaceholderTexture, QeE_PRELOAD_TYPE::None, true);
}

std::shared_ptr<engine::TextureAsset> QeResourceManager::LoadTexture(const std::string& fileName,
                                                                     bool setPreload)
{
    // The placeholder stands in for a missing picture only. An asset that exists under the ".png"
    // name but is no texture gives null.
    return As<engine::TextureAsset>(LoadImage(fileName, setPreload));
}

std::shared_ptr<engine::TextureAsset> QeResourceManager::LoadTexture2D(const std::string& fileName,
                                                                       bool setPreload)
{
    return LoadTexture(fileName, setPreload);
}

// Makes a sprite covering the whole texture: a picture of 64 by 32 gives width 64 and height 32,
// with the pivot at 0, 0. A missing picture yields a sprite of the placeholder, and nothing is
// returned only when that fails too.
std::optional<QeSprite> QeResourceManager::LoadSprite(const std::string& fileName, bool setPreload)
{
    auto texture = LoadTexture2D(fileName, setPreload);
    if (texture == nullptr)
        return std::nullopt;
    QeSprite sprite;
    sprite.width = static_cast<float>(texture->Width());
    sprite.height = static_cast<float>(texture->Height());
    sprite.pivotX = 0.0f;
    sprite.pivotY = 0.0f;
    sprite.pixelsPerUnit = 0.01f;
    // Moved last, because the sizes above are read through this pointer.
    sprite.texture = std::move(texture);
    return sprite;
}

std::shared_ptr<engine::ObjectTemplate> QeResourceManager::LoadPrefab(const std::string& fileName,
                                                                      QeE_PRELOAD_TYPE type)
{
    if (fileName.empty())
        return nullptr;
    // "ui/Popup" and "Popup.prefab" both lead to the key "POPUP.PREFAB". A template loaded here is
    // kept in the dictionary of `type`, so later calls share the same template object.
    return As<engine::ObjectTemplate>(Load(BaseName(fileName) + ".prefab", type, true));
}

std::shared_ptr<engine::TextAsset> QeResourceManager::LoadBank(const std::string& fileName)
{
    if (fileName.empty())
        return nullptr;
    // The given extension is swapped, so "Main.bank" is looked up as "Main.bytes".
    return As<engine::TextAsset>(Load(BaseName(fileName) + ".bytes", QeE_PRELOAD_TYPE::None, true));
}

std::shared_ptr<engine::TextAsset> QeResourceManager::LoadSoundString(const std::string& fileName)
{
    if (fileName.empty())
        return nullptr;
    // Pass the same name as for LoadBank: "Main.bank" gives "Main.strings.bytes". A name that
    // already ends in ".strings.bytes" loses only its last extension and would get the suffix a
    // second time.
    return As<engine::TextAsset>(Load(BaseName(fileName) + ".strings.bytes", QeE_PRELOAD_TYPE::None, true));
}

std::shared_ptr<engine::TextAsset> QeResourceManager::LoadQuilScript(const std::string& fileName)
{
    if (fileName.empty())
        return nullptr;
    return As<engine::TextAsset>(Load(BaseName(fileName) + ".quil", QeE_PRELOAD_TYPE::None, true));
}

// ---------------------------------------------------------------------------------------------
// Atlases
// ---------------------------------------------------------------------------------------------

engine::SceneObject* QeResourceManager::AtlasHolder()
{
    // Built on first need, and again when the object behind the handle is gone. As a child of the
    // back end's object it needs that object to exist, hence the null answer without one.
    if (!_atlasHolder)
    {
        engine::SceneObject* owner = BackendObject();
        if (owner == nullptr)
            return nullptr;
        engine::SceneObject* holder = engine::SceneObject::Create("Atlases", owner);
        // Switched off before any atlas is put under it: the copies are there to be read, not to
        // run in the scene.
        holder->SetActive(false);
        _atlasHolder = holder;
    }
    return _atlasHolder.Get();
}

// Keeps one copy per type and answers it again until ClearAtlas runs or the copy is destroyed. The
// manager owns the copy, so callers must not destroy it or keep the pointer past a clear.
IAtlas* QeResourceManager::LoadAtlas(QeE_ATLAS_TYPE type)
{
    if (type == QeE_ATLAS_TYPE::None)
        return nullptr;
    if (auto known = _dicPreloadAtlasList.find(type); known != _dicPreloadAtlasList.end())
    {
        if (auto* atlas = dynamic_cast<IAtlas*>(known->second.Get()))
            return atlas;
        // The copy was destroyed elsewhere, so the dead entry goes and a new copy is made below.
        _dicPreloadAtlasList.erase(known);
    }

    // The enumeration name doubles as the template's file name, so each new atlas type needs a
    // ".prefab" file of exactly that name, letter case aside.
    const std::string name(engine::Enum<QeE_ATLAS_TYPE>::Name(type));
    auto objectTemplate = LoadPrefab(name, QeE_PRELOAD_TYPE::None);
    engine::SceneObject* holder = AtlasHolder();
    if (objectTemplate == nullptr || holder == nullptr)
        return nullptr;
    engine::SceneObject* copy = objectTemplate->Instantiate(holder);
    auto* atlas = copy->GetComponent<IAtlas>();
    if (atlas == nullptr)
    {
        QeLogger::LogError("[QeResourceManager] LoadAtlas: the template " + name + " carries no atlas");
        // The copy is already in the scene under the holder, and without this each failed call
        // would leave another one there.
        engine::Destroy(copy);
        return nullptr;
    }
    // Stored as a component handle, since a bare IAtlas pointer could not tell that the copy has
    // been destroyed. The lookup above casts it back.
    _dicPreloadAtlasList[type] = dynamic_cast<engine::Component*>(atlas);
    // Sprites that name the atlas find it too.
    if (auto described = atlas->Atlas(); engine::ui::UIAtlasRegistry::RegisterIfFree(described))
        _declaredAtlases.push_back(std::move(described));
    return atlas;
}

IAtlas* QeResourceManager::LoadAtlas(std::string_view type)
{
    return LoadAtlas(QeEnum::Convert<QeE_ATLAS_TYPE>(type));
}

// Destroys the copies but leaves their atlases declared in the registry; those go with
// ForgetDeclaredAtlases. IAtlas pointers handed out earlier are invalid afterwards.
void QeResourceManager::ClearAtlas()
{
    for (auto& [type, atlas] : _dicPreloadAtlasList)
    {
        if (engine::Component* component = atlas.Get())
            engine::Destroy(component->Owner());
    }
    _dicPreloadAtlasList.clear();
    QeLogger::Log("Clear atlas");
}

// ---------------------------------------------------------------------------------------------
// Pools and global instances
// ---------------------------------------------------------------------------------------------

QeObjectPool<engine::SceneObject>* QeResourceManager::FindPool(std::type_index type) const
{
    // The table exists only after Init, which enters the pool for scene objects. The table keeps
    // ownership of the pool it answers.
    if (!_resourcePool)
        return nullptr;
    auto found = _resourcePool->find(type);
    return found != _resourcePool->end() ? found->second.get() : nullptr;
}

void QeResourceManager::ReportUnsupportedPool()
{
    QeLogger::LogError("지원되지 않는 풀 형식 입니다.");
}

engine::SceneObject* QeResourceManager::LoadGlobalInstantiate(const std::string& fileName)
{
    return LoadGlobalInstantiate(LoadPrefab(fileName, QeE_PRELOAD_TYPE::None));
}

engine::SceneObject*
QeResourceManager::LoadGlobalInstantiate(const std::shared_ptr<engine::ObjectTemplate>& objectTemplate)
{
    if (objectTemplate == nullptr)
        return nullptr;
    // The copy has no parent and takes the name of the template's root.
    engine::SceneObject* copy =
        objectTemplate->Instantiate(nullptr, engine::InstantiateOptions{.name = objectTemplate->Root().name});
    // A copy can be made before Init, so the list is created on demand. Init then finds it and
    // destroys what it holds.
    if (!_globalInstanceList)
        _globalInstanceList.emplace();
    _globalInstanceList->push_back(copy);
    return copy;
}

void QeResourceManager::RemoveGlobalInstantiate(engine::SceneObject* go)
{
    // Null must stop here: it would compare equal to the handle of a copy destroyed earlier, and
    // that entry would be erased.
    if (go == nullptr || !_globalInstanceList)
        return;
    auto& list = *_globalInstanceList;
    auto found = std::find_if(list.begin(), list.end(), [go](const auto& item) { return item.Get() == go; });
    // Objects that LoadGlobalInstantiate did not make are left alone, not destroyed.
    if (found == list.end())
        return;
    engine::Destroy(go);
    list.erase(found);
}

void QeResourceManager::ClearGlobalInstantiate()
{
    if (!_globalInstanceList)
        return;
    for (auto& instance : *_globalInstanceList)
    {
        // Copies that were destroyed elsewhere read as null and need no second destroy.
        if (engine::SceneObject* object = instance.Get())
            engine::Destroy(object);
        instance.Reset();
    }
    _globalInstanceList->clear();
}

// Lists the living copies in the order they were made. Handles of destroyed copies stay in the
// list until it is cleared, so its length can exceed the number of objects answered here.
std::vector<engine::SceneObject*> QeResourceManager::GlobalInstances() const
{
    std::vector<engine::SceneObject*> alive;
    if (_globalInstanceList)
    {
        for (const auto& instance : *_globalInstanceList)
        {
            if (engine::SceneObject* object = instance.Get())
                alive.push_back(object);
        }
    }
    return alive;
}

// ---------------------------------------------------------------------------------------------
// Clearing
// ---------------------------------------------------------------------------------------------

void QeResourceManager::ClearPreload(QeE_PRELOAD_TYPE eLoadType)
{
    // Only the cache's references go. An asset that someone else still holds lives on, and the
    // next Load of its name asks the back end and may give a different object.
    if (auto* dictionary = Dictionary(eLoadType))
        dictionary->clear();
    QeLogger::Log("Clear preload - " + std::string(engine::Enum<QeE_PRELOAD_TYPE>::Name(eLoadType)));
}

void QeResourceManager::ClearAllPrelad()
{
    // Each dictionary is emptied in place. Emptying the outer container instead would leave
    // Dictionary with no valid index, and nothing could be cached until the next Init.
    for (auto& dictionary : _dicPreloadRes)
        dictionary.clear();
    QeLogger::Log("All clear preload");
}

void QeResourceManager::ClearAsyncList()
{
    if (QeResource* backend = Backend())
        backend->ClearAsyncList();
}

// Destroys handed-out copies as well as idle ones, so pointers taken from a pool are invalid
// afterwards. The pools themselves stay in the table, ready for use.
void QeResourceManager::ClearPool()
{
    if (_resourcePool)
    {
        for (auto& [type, pool] : *_resourcePool)
            pool->Clear();
    }
    QeLogger::Log("Clear pool");
}

// ---------------------------------------------------------------------------------------------
// Batch preload and asynchronous requests
// ---------------------------------------------------------------------------------------------

void QeResourceManager::AddPreload(QeE_PRELOAD_TYPE load_type, const std::vector<std::string>& file_list)
{
    for (const std::string& name : file_list)
        AddPreload(load_type, name);
}

void QeResourceManager::AddPreload(QeE_PRELOAD_TYPE eLoadType, const std::string& strFileName)
{
    const std::string key = engine::AssetKey::UpperCase(strFileName);
    // The first type given for a name wins: "a.png" added as Texture and then as None stays
    // Texture. A name cached in any dictionary is not queued at all. Names are only upper-cased
    // here, so they must come without a folder and with their extension.
    if (_dicPreloadList.Contains(key) || IsPreload(key))
        return;
    _dicPreloadList.Set(key, eLoadType);
}

bool QeResourceManager::IsPreload(const std::string& file_name) const
{
    // Without a back end the answer is false even for a cached name, in line with Load, which then
    // answers null.
    if (Backend() == nullptr)
        return false;
    const std::string key = engine::AssetKey::UpperCase(file_name);
    return std::any_of(_dicPreloadRes.begin(), _dicPreloadRes.end(),
                       [&key](const auto& dictionary) { return dictionary.count(key) != 0; });
}

void QeResourceManager::StartPreload()
{
    QeResource* backend = Backend();
    if (backend == nullptr || _dicPreloadList.Empty())
        return;
    // The list is passed by reference and the callback below erases from that same list, so a back
    // end that walks it must allow for entries vanishing as it reports them.
    backend->StartPreload(
        _dicPreloadList,
        [](const std::string& name, QeE_PRELOAD_TYPE type, std::shared_ptr<engine::Asset> obj)
        {
            // Fetched at each call instead of capturing this manager, so an asset that arrives
            // later goes to whichever manager is the instance then.
            QeResourceManager& manager = QeResourceManager::Instance();
            manager.SetPreload(name, type, obj);
            // Erased for a null asset too, so a name the back end lacks does not keep the list
            // from running empty. It comes last because `name` may refer to the key inside the
            // list.
            manager._dicPreloadList.Erase(name);
        });
}

// Answers true on every path, also without a back end, where nothing is queued and the callback is
// not called.
bool QeResourceManager::AddAsyncLoadData(const std::string& strFileName, LoadAsyncCallback completeCall,
                                         std::any call_param, bool is_add)
{
    QeResource* backend = Backend();
    if (backend == nullptr)
        return true;
    const std::string name = engine::AssetKey::UpperCase(strFileName);
    if (is_add)
    {
        // With is_add the callback joins a request of the same name that is running or waiting, so
        // no second one is queued. Without it a separate request is made even for a name already
        // waiting.
        if (auto running = backend->GetAsyncInfo(name))
        {
            // The two lists run in parallel, a callback and its parameter sharing one position, so
            // they must grow together.
            running->_completeCallList.push_back(std::move(completeCall));
            running->_paramList.push_back(std::move(call_param));
            return true;
        }
    }
    auto info = std::make_shared<QeAsyncLoadQueueInfo>();
    info->_fileName = name;
    // Without a callback both lists stay empty and the request is queued all the same.
    if (completeCall)
    {
        info->_completeCallList.push_back(std::move(completeCall));
        info->_paramList.push_back(std::move(call_param));
    }
    backend->AddAsyncLoadData(std::move(info));
    return true;
}

// Fills one cache dictionary from the built-in files below a folder, so that Load finds them
// without asking the back end for them.
void QeResourceManager::CollectResources(const std::string& path, QeE_PRELOAD_TYPE preload_index)
{
    auto* dictionary = Dictionary(preload_index);
    if (_builtIns == nullptr || dictionary == nullptr)
        return;
    // The closing "/" keeps the path "ui" from matching "uikit/a.png". An empty path stays empty
    // and matches every entry.
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    auto loaders = MakeResourceLoaders();
    for (const std::string& entry : _builtIns->Entries())
    {
        if (entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        auto made = _builtIns->Load(entry, *loaders);
        // An entry that cannot be loaded is passed over without a log, and the rest are still
        // collected.
        if (!made || made.Value() == nullptr)
            continue;
        const std::shared_ptr<engine::Asset>& asset = made.Value();
        // The key's extension follows from what the asset turned out to be, not from the file:
        // "cfg/Table.xml" loaded as text is stored as "TABLE.TXT" and must be asked for as
        // "Table.txt". Other kinds of asset are skipped.
        const char* extension = As<engine::ObjectTemplate>(asset) ? ".prefab"
                                : As<engine::TextAsset>(asset)    ? ".txt"
                                : As<engine::TextureAsset>(asset) ? ".png"
                                                                  : nullptr;
        if (extension == nullptr)
            continue;
        const std::string key = engine::AssetKey::UpperCase(BaseName(entry) + extension);
        SetPreload(key, preload_index, asset);
    }
}

// Matches the whole path, folders and letter case included, but without the extension: "ui/Logo"
// finds "ui/Logo.png". Nothing is cached, so each call loads the file again.
std::shared_ptr<engine::Asset> QeResourceManager::LoadBuiltIn(std::string_view path) const
{
    if (_builtIns == nullptr || path.empty())
        return nullptr;
    for (const std::string& entry : _builtIns->Entries())
    {
        // The entry without its last extension; a dot in a folder name is not an extension.
        const size_t slash = entry.rfind('/');
        const size_t dot = entry.rfind('.');
        // In "v1.2/readme" the last dot stands before the slash, so the entry has no extension and
        // is compared whole.
        const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        if (std::string_view(entry).substr(0, hasExtension ? dot : entry.size()) != path)
            continue;
        auto made = _builtIns->Load(entry, *MakeResourceLoaders());
        if (!made)
        {
            QeLogger::LogError("[QeResourceManager] LoadBuiltIn: cannot load " + entry + ": " +
                               made.ErrorMessage());
            // The first matching entry decides: when it fails, another with the same path and a
            // different extension is not tried.
            return nullptr;
        }
        return made.Value();
    }
    return nullptr;
}
