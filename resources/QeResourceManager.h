#pragma once

#include "core/QeSingleton.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIAtlas.h"
#include "resources/IAtlas.h"
#include "resources/QeObjectPool.h"
#include "resources/QeResource.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeSprite.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Finds every asset of the game by its file name. Sources of assets (the content server's bundles,
// the built-in resources folder) register their assets with the back end under the asset's key:
// the bare file name, upper-cased, extension included. Screens and managers then ask by name
// through the typed loaders; loaded assets stay cached in the preload dictionaries until the next
// scene change, object copies come from per-type pools emptied at each scene change, or are global
// instances that outlive scenes. Before Init every lookup answers null and registrations are
// ignored. Main thread only.
//
// Assets are shared: what a loader answers stays valid for as long as the caller holds it.
class QeResourceManager : public QeSingleton<QeResourceManager>
{
public:
    // Drops the instance as every singleton's does, and first takes the atlases it declared out of
    // the registry: the next test's manager would otherwise find their names taken and keep
    // drawing with the old manager's atlases.
    static void ResetInstanceForTests();

    // Builds the caches and the pools (clearing those of an earlier Init), destroys the global
    // instances of an earlier Init, forgets the atlases its sources declared, and makes the back
    // end: a new object "ResourceObject" with a QeResourcesAssetBundles, kept across scene loads.
    // From then on the templates that layouts name (includes, row and part templates) are found
    // here too (see engine::TemplateRegistry::SetResolver).
    void Init();
    bool IsInitialized() const { return Backend() != nullptr; }

    // ---- Registration ----

    // Registers an asset with the back end; nothing before Init. An atlas description (".atlas")
    // is read at once and its atlas declared to the widget kit's atlas registry under the name it
    // gives, so that sprites may name it; a name declared already keeps its first atlas (logged).
    void AddResource(const std::string& key, const QeAssetInfo& asset);
    // Registers every entry of an opened source (a bundle, a folder), in the source's order, under
    // the key of its file name: the bundle step's registration loop.
    void AddBundle(const std::shared_ptr<engine::AssetSource>& bundle);
    // Whether the back end has an asset registered under `name` upper-cased. The folder part is not
    // cut and the caches are not consulted; false before Init.
    bool IsExistResource(const std::string& name) const;

    // ---- Lookup ----

    // The asset of a file name: the folder part is cut, the rest upper-cased into the key; the
    // caches answer first (in the order None, Global, Live2D, Texture, whatever type was asked),
    // else the back end, whose answer is cached under `type` when `setPreload`. A miss logs
    // "Resource is null - " + the cut name. Null without a log before Init or for an empty name.
    std::shared_ptr<engine::Asset> Load(const std::string& fileName, QeE_PRELOAD_TYPE type, bool setPreload);
    // Caches an asset under a key in the dictionary of `type`, unless it is null or that dictionary
    // holds the key already.
    void SetPreload(const std::string& key, QeE_PRELOAD_TYPE type, const std::shared_ptr<engine::Asset>& obj);

    // ---- Typed loaders: each asks for the base name (no folder, no last extension) plus its own
    //      extension, and answers null at once for an empty name ----

    // base + ".png", cached under Texture when asked; a miss answers the placeholder "rainbow.png"
    // (cached under None), or null when that is missing too.
    std::shared_ptr<engine::Asset> LoadImage(const std::string& fileName, bool setPreload);
    // LoadImage, kept when the asset is a texture.
    std::shared_ptr<engine::TextureAsset> LoadTexture(const std::string& fileName, bool setPreload);
    // The same: every texture of this engine is a 2D texture.
    std::shared_ptr<engine::TextureAsset> LoadTexture2D(const std::string& fileName, bool setPreload);
    // A sprite covering the whole texture of LoadTexture2D, pivot (0, 0), 0.01 pixels per unit.
    std::optional<QeSprite> LoadSprite(const std::string& fileName, bool setPreload);
    // base + ".prefab", always cached under `type`; null when the asset is not an object template.
    std::shared_ptr<engine::ObjectTemplate> LoadPrefab(const std::string& fileName, QeE_PRELOAD_TYPE type);
    // base + ".bytes" (a sound bank), cached under None; null when it is not a bytes asset.
    std::shared_ptr<engine::TextAsset> LoadBank(const std::string& fileName);
    // base + ".strings.bytes" (a sound bank's strings), as LoadBank.
    std::shared_ptr<engine::TextAsset> LoadSoundString(const std::string& fileName);
    // base + ".quil" (a story script of the visual-novel engine, served as its text), as LoadBank.
    std::shared_ptr<engine::TextAsset> LoadQuilScript(const std::string& fileName);

    // ---- Atlases ----

    // The atlas of a type: the atlas component of a copy of the template named after the member
    // (LobbyUI_4th for LobbyUI_4th), remembered until ClearAtlas. Null for None, or when the
    // template is missing or carries no atlas; nothing is then remembered, so the next call tries
    // again. The copies are kept inactive below the back end's object: an atlas is data. An atlas
    // the component describes itself is declared to the widget kit's atlas registry unless one of
    // its name is there already.
    IAtlas* LoadAtlas(QeE_ATLAS_TYPE type);
    // The member of that exact name; a text that names none is logged as a failed conversion and
    // taken as Common.
    IAtlas* LoadAtlas(std::string_view type);
    IAtlas* LoadINGUIAtlas(QeE_ATLAS_TYPE type) { return LoadAtlas(type); }
    IAtlas* LoadINGUIAtlas(std::string_view type) { return LoadAtlas(type); }

    // ---- Pools and global instances ----

    // A copy of the template from the pool of T: one waiting in it, or a new one, recorded as
    // handed out until the next ClearPool. Only scene objects are pooled; another T gives the error
    // "지원되지 않는 풀 형식 입니다." and null.
    template <class T> T* LoadInstantiate(const std::string& fileName)
    {
        QeObjectPool<engine::SceneObject>* pool = FindPool(typeid(T));
        if (pool == nullptr)
        {
            ReportUnsupportedPool();
            return nullptr;
        }
        return dynamic_cast<T*>(pool->Load(fileName));
    }
    // Gives a copy back to the pool of T, when that pool exists.
    template <class T> void Restore(T* obj)
    {
        if (QeObjectPool<engine::SceneObject>* pool = FindPool(typeid(T)))
            pool->Restore(dynamic_cast<engine::SceneObject*>(obj));
    }
    // The handed-out copies of the pool of T by name; null when there is no such pool.
    template <class T> const QeObjectPool<engine::SceneObject>::ActiveTable* GetActiveObject()
    {
        QeObjectPool<engine::SceneObject>* pool = FindPool(typeid(T));
        return pool != nullptr ? &pool->GetActiveList() : nullptr;
    }

    // A copy of the template named exactly like it, kept in the global list: untouched by the
    // scene-change clearing, destroyed only by a later Init (or RemoveGlobalInstantiate). Null for
    // a missing template. Keeping it across scene loads is the caller's business.
    engine::SceneObject* LoadGlobalInstantiate(const std::string& fileName);
    engine::SceneObject* LoadGlobalInstantiate(const std::shared_ptr<engine::ObjectTemplate>& objectTemplate);
    // Destroys the first global instance that is `go` and forgets it; nothing for null.
    void RemoveGlobalInstantiate(engine::SceneObject* go);
    // Destroys every global instance that still exists and empties the list.
    void ClearGlobalInstantiate();
    // The global instances that still exist, in the order they were made.
    std::vector<engine::SceneObject*> GlobalInstances() const;

    // ---- Clearing ----

    // Empties one cache dictionary; logs "Clear preload - " + the member's name.
    void ClearPreload(QeE_PRELOAD_TYPE eLoadType);
    // Empties every cache dictionary; logs "All clear preload".
    void ClearAllPrelad();
    // Empties the back end's request queue (the request being served finishes).
    void ClearAsyncList();
    // Every pool destroys its idle and handed-out copies and forgets its templates; logs "Clear pool".
    void ClearPool();
    // Forgets every atlas (destroying its copy); logs "Clear atlas".
    void ClearAtlas();

    // ---- Batch preload and asynchronous requests (no path of the running client starts them) ----

    // Records names (upper-cased) for the next batch preload, unless recorded or cached already.
    void AddPreload(QeE_PRELOAD_TYPE load_type, const std::vector<std::string>& file_list);
    void AddPreload(QeE_PRELOAD_TYPE eLoadType, const std::string& strFileName);
    // Whether the upper-cased name is in any cache dictionary; false before Init.
    bool IsPreload(const std::string& file_name) const;
    // Hands the recorded names to the back end; each is cached under its type as it arrives and
    // leaves the record then, so that IsPreloadComplete turns true once every name has been served.
    void StartPreload();
    bool IsPreloadComplete() const { return _dicPreloadList.Empty(); }
    const QePreloadList& PreloadList() const { return _dicPreloadList; }
    // Queues an asynchronous request for the (upper-cased) name, or, with `is_add`, adds the
    // callback to a request for that name that is queued or being served. True in every case;
    // nothing happens before Init.
    bool AddAsyncLoadData(const std::string& strFileName, LoadAsyncCallback completeCall, std::any call_param,
                          bool is_add);

    // Caches, in the dictionary of `preload_index`, every built-in resource under the folder `path`
    // (see SetBuiltInResources) that is an object template, a text asset or a texture, under its
    // base name followed by ".prefab", ".txt" or ".png", upper-cased; other kinds and names cached
    // there already are skipped. This engine has no shader assets.
    void CollectResources(const std::string& path, QeE_PRELOAD_TYPE preload_index);
    // The built-in resource at `path`, a folder path without extension ("Fonts/TessFont",
    // "LocalizationData"), as the app's own resources are asked for: the first entry of the
    // built-in resources whose path without its last extension is `path`. The asset is made anew
    // on each call and cached nowhere. Null when there are no built-in resources, no such entry, or
    // the entry cannot be read (logged).
    std::shared_ptr<engine::Asset> LoadBuiltIn(std::string_view path) const;
    // The app's built-in resources, read by CollectResources and LoadBuiltIn.
    void SetBuiltInResources(std::shared_ptr<engine::AssetSource> source) { _builtIns = std::move(source); }

    // ---- For tests and diagnostics ----

    // The cache entry of a key in one dictionary, or null.
    const QePreloadInfo* FindPreload(QeE_PRELOAD_TYPE type, const std::string& key) const;
    size_t PreloadCount(QeE_PRELOAD_TYPE type) const;
    QeResource* Backend() const;
    engine::SceneObject* BackendObject() const;

    // The file name without its folder and without its last extension: Tex/Icon.jpg gives Icon,
    // A.B.C gives A.B.
    static std::string BaseName(std::string_view fileName);

private:
    friend class QeSingleton<QeResourceManager>;
    // Becomes the XML helper's reader of text assets.
    QeResourceManager();

    QeObjectPool<engine::SceneObject>* FindPool(std::type_index type) const;
    static void ReportUnsupportedPool();
    std::map<std::string, QePreloadInfo>* Dictionary(QeE_PRELOAD_TYPE type);
    const std::map<std::string, QePreloadInfo>* Dictionary(QeE_PRELOAD_TYPE type) const;
    engine::SceneObject* AtlasHolder();
    void DeclareAtlas(const std::string& key, const QeAssetInfo& asset);
    void ForgetDeclaredAtlases();

    engine::Ref<engine::Component> _resources;
    std::vector<std::map<std::string, QePreloadInfo>> _dicPreloadRes;
    QePreloadList _dicPreloadList;
    std::map<QeE_ATLAS_TYPE, engine::Ref<engine::Component>> _dicPreloadAtlasList;
    std::optional<std::map<std::type_index, std::unique_ptr<QeObjectPool<engine::SceneObject>>>>
        _resourcePool;
    std::optional<std::vector<engine::Ref<engine::SceneObject>>> _globalInstanceList;
    engine::Ref<engine::SceneObject> _atlasHolder;
    // The atlases declared from atlas descriptions, forgotten again by the next Init.
    std::vector<std::shared_ptr<const engine::ui::UIAtlas>> _declaredAtlases;
    std::shared_ptr<engine::AssetSource> _builtIns;
};
