#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Character.h"
#include "model/records/League.h"
#include "ui/screens/QeUIPopup.h"

#include <string>
#include <vector>

class QeUIComboBox;

// The operator popup (popup kind Admin): its nineteen controls change the signed-in account
// through the server's operator requests, store what the server answers in the account state,
// refresh what the lobby shows and report the outcome in a plain message box. Whether the account
// may use them is the server's decision alone: the popup sends them for whoever is signed in, and
// the lobby offers it only to accounts the server marks as operators.
//
// Each opening asks again for the skins, the characters and the products; the bulk purchases use
// the lists of the last opening. The bulk routines belong to the popup and end with its closing.
// Main thread only.
class QeUIL_AdminPopup : public QeUIPopup
{
public:
    void _Awake() override;
    // The data is not read.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    // ---- The controls, as the buttons call them ----
    void ComboBox_League(Varnholt::Model::League league);
    void ComboBox_Grade(Varnholt::Model::CharacterGrade grade);
    void OnClick_Btn_Currency();
    void OnClick_Btn_ResetCurrency();
    void OnClick_Btn_Skins();
    void OnClick_Btn_Characters();
    void OnClick_Btn_EnterRevival();
    void OnClick_Btn_EnterDead();
    void OnClick_Btn_UserInit();
    void OnClick_Btn_Reconnect();
    void OnClick_Btn_RemoveUserNumber();
    void OnClick_Btn_Gacha();
    void OnClick_Btn_HideLeague();
    void OnClick_Btn_RestTournament();
    void OnClick_Btn_LeagueFox() { OnClickQuickLeague(Varnholt::Model::League::FOX1); }
    void OnClick_Btn_LeagueWolf() { OnClickQuickLeague(Varnholt::Model::League::WOLF1); }
    void OnClick_Btn_LeagueLion() { OnClickQuickLeague(Varnholt::Model::League::LION1); }
    void OnClick_Btn_LeagueReset();
    void OnClick_Btn_RestTutorial();

    // The account's deletion, after the question was answered OK.
    void RequestClearUser();

    // What the last opening kept.
    const std::vector<Varnholt::Model::Character>& p_characters() const { return characters; }
    const std::vector<Varnholt::Model::CharacterSkin>& p_skins() const { return skins; }
    QeUIComboBox* p_comboLeague() const { return _comboLeague.Get(); }
    QeUIComboBox* p_comboGrade() const { return _comboGrade.Get(); }

private:
    void OnClickQuickLeague(Varnholt::Model::League league);
    // The league request of a pick or a quick button; nothing without a league row.
    void SendLeague(Varnholt::Model::League league, bool refreshCurrencyBar);
    // Buys each missing skin of the owned characters, one after another.
    engine::Routine AdminBuySkins(std::vector<Varnholt::Model::Character> ownedCharacters);
    // Buys each character that has a gem product, one after another.
    engine::Routine AdminBuyCharacters(std::vector<Varnholt::Model::Character> toBuy);

    std::vector<Varnholt::Model::Character> characters;
    std::vector<Varnholt::Model::CharacterSkin> skins;
    engine::Ref<QeUIComboBox> _comboLeague;
    engine::Ref<QeUIComboBox> _comboGrade;
};
