<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Cli</name>
    <message>
        <source>名前：%1 (変更なし)</source>
        <translation>Name: %1 (unchanged)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>[変換]%1</source>
        <translation>[Convert]%1</translation>
    </message>
    <message>
        <source>[復元]%1</source>
        <translation>[Restore]%1</translation>
    </message>
    <message>
        <source>名前：%1 -&gt; %2</source>
        <translation>Name: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>タグ：(%1)%2 -&gt; %3</source>
        <translation>Tag: (%1)%2 -&gt; %3</translation>
    </message>
    <message>
        <source>タグ：(%1)%2</source>
        <translation>Tag: (%1)%2</translation>
    </message>
    <message>
        <source>[◆エラー]名前が長すぎます : %1</source>
        <translation>[◆Error]Name too long : %1</translation>
    </message>
    <message>
        <source>[◆エラー]リネーム失敗 : %1</source>
        <translation>[◆Error]Rename failed : %1</translation>
    </message>
    <message>
        <source>[◆エラー]リネーム 失敗</source>
        <translation>[◆Error]Rename failed</translation>
    </message>
    <message>
        <source>[◆エラー]リネーム 失敗 (%1)</source>
        <translation>[◆Error]Rename failed (%1)</translation>
    </message>
    <message>
        <source>[◆エラー]改行を含むパスは変換できません</source>
        <translation>[◆Error]A path with a line break cannot be converted</translation>
    </message>
    <message>
        <source>[◆エラー]現在のフォルダが読み取れないため、相対パスは変換できません</source>
        <translation>[◆Error]The current folder cannot be read, so a relative path cannot be converted</translation>
    </message>
    <message>
        <source>[◆エラー]名前のないパスは変換できません</source>
        <translation>[◆Error]A path without a name cannot be converted</translation>
    </message>
    <message>
        <source>[◆エラー]mp3infp.dllが読み込まれていないため、タグ情報を復元できません</source>
        <translation>[◆Error]The tag library is not loaded, so tags cannot be restored</translation>
    </message>
    <message>
        <source>[◆エラー]mp3infp.dllの読み込みに失敗しました</source>
        <translation>[◆Error]The tag library could not be loaded</translation>
    </message>
    <message>
        <source>[◆エラー]mp3infp.dll v2.53以降が必要です</source>
        <translation>[◆Error]The tag library v2.53 or later is needed</translation>
    </message>
    <message>
        <source>[◆エラー]mp3infp_Load() 失敗</source>
        <translation>[◆Error]mp3infp_Load() failed</translation>
    </message>
    <message>
        <source>[◆エラー]タグ情報の読み出し mp3infp_Load() 失敗</source>
        <translation>[◆Error]Reading the tags: mp3infp_Load() failed</translation>
    </message>
    <message>
        <source>[◆エラー]タグ情報の設定 mp3infp_SetValue() 失敗</source>
        <translation>[◆Error]Setting a tag: mp3infp_SetValue() failed</translation>
    </message>
    <message>
        <source>[◆エラー]タグ情報の保存 mp3infp_Save() 失敗</source>
        <translation>[◆Error]Saving the tags: mp3infp_Save() failed</translation>
    </message>
    <message>
        <source>[◆エラー]この形式のタグは変換できません : %1</source>
        <translation>[◆Error]Tags in this form cannot be converted; left as they are: %1</translation>
    </message>
    <message>
        <source>[◆エラー]複数のストリームを持つOggのタグは変換できません : %1</source>
        <translation>[◆Error]The tags of an Ogg file with several streams cannot be converted; left as they are: %1</translation>
    </message>
    <message>
        <source>[◆エラー]タグ情報の保存 mp3infp_Save() 失敗 : %1</source>
        <translation>[◆Error]Saving the tags: mp3infp_Save() failed: %1</translation>
    </message>
    <message>
        <source>ロックファイルを作成できないため、変換も復元も実行できません。</source>
        <translation>The lock file cannot be made, so nothing can be converted or restored.</translation>
    </message>
    <message>
        <source>ジャーナルを処理できないため、変換も復元も実行できません。</source>
        <translation>A journal cannot be finished, so nothing can be converted or restored.</translation>
    </message>
    <message>
        <source>[◆エラー]タグ情報を保存前に戻せません : %1</source>
        <translation>[◆Error]The tags could not be put back as they were before the save: %1</translation>
    </message>
    <message>
        <source>[◆エラー]復元ログの nIndex が壊れています : nIndex=%1 (No%2 を復元します)</source>
        <translation>[◆Error]The restore log&apos;s nIndex is damaged : nIndex=%1 (restoring No%2)</translation>
    </message>
    <message>
        <source>[◆エラー]復元ログの No%1 の件数が壊れています : %2=%3 (記録 %4 件)</source>
        <translation>[◆Error]The count of No%1 in the restore log is damaged : %2=%3 (%4 records)</translation>
    </message>
    <message>
        <source>[◆エラー]復元ログの記録が壊れています : No%1-%2 (%3 がありません)</source>
        <translation>[◆Error]A record of the restore log is damaged : No%1-%2 (%3 is missing)</translation>
    </message>
    <message>
        <source>[◆エラー]KAKASIの辞書を開けません: %1</source>
        <translation>[◆Error]Cannot open the KAKASI dictionary: %1</translation>
    </message>
    <message>
        <source>[◆エラー]MeCabを使えません: %1 (%2 をインストールしてください)</source>
        <translation>[◆Error]Cannot use MeCab: %1 (install the package %2)</translation>
    </message>
    <message>
        <source>[◆エラー]置換テーブルの書き込み失敗 : %1 (%2)</source>
        <translation>[◆Error]The replacement table could not be written : %1 (%2)</translation>
    </message>
    <message>
        <source>[◆エラー]%1</source>
        <translation>[◆Error]%1</translation>
    </message>
    <message>
        <source>書き込みに失敗しました。</source>
        <translation>Writing failed.</translation>
    </message>
    <message>
        <source>復元ログが壊れています。</source>
        <translation>The restore log is damaged.</translation>
    </message>
    <message>
        <source>読み取れる記録をすべて元に戻すには「無視」を選んでください。</source>
        <translation>To undo every record that can be read, choose Ignore.</translation>
    </message>
    <message>
        <source>パス：%1</source>
        <translation>Path: %1</translation>
    </message>
    <message>
        <source>ファイルパス：%1</source>
        <translation>File path: %1</translation>
    </message>
    <message>
        <source>ファイル・フォルダが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。</source>
        <translation>Check that the file or folder exists, is not in use, and is not read-only.</translation>
    </message>
    <message>
        <source>ファイルが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。</source>
        <translation>Check that the file exists, is not in use, and is not read-only.</translation>
    </message>
    <message>
        <source>変換後の名前が長すぎます（255バイトまで）。</source>
        <translation>The converted name is too long (255 bytes at most).</translation>
    </message>
    <message>
        <source>直前の変換を元に戻しますか？</source>
        <translation>Undo the last conversion?</translation>
    </message>
    <message>
        <source>変換日時：%1</source>
        <translation>Converted on: %1</translation>
    </message>
    <message>
        <source>...以降%1箇所の変更</source>
        <translation>...and %1 changes in all</translation>
    </message>
    <message>
        <source>ファイルを変換しますか？</source>
        <translation>Convert the files?</translation>
    </message>
    <message>
        <source>変換処理が完了しました。</source>
        <translation>The conversion is finished.</translation>
    </message>
    <message>
        <source>復元処理が完了しました。</source>
        <translation>The restore is finished.</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>処理中( %1 / %2 )...</source>
        <translation>Working ( %1 / %2 )...</translation>
    </message>
    <message>
        <source>[◆エラー]タグ情報の読み出し mp3infp_GetValue() 失敗 : (%1)</source>
        <translation>[◆Error]Reading the tags: mp3infp_GetValue() failed : (%1)</translation>
    </message>
    <message>
        <source>[◆エラー]フォルダの中を読み取れません : %1</source>
        <translation>[◆Error]Cannot read inside the folder : %1</translation>
    </message>
    <message>
        <source>[◆エラー]先に名前が変わるフォルダの中にあります : %1</source>
        <translation>[◆Error]Inside a folder that is renamed first : %1</translation>
    </message>
    <message>
        <source>[中止]変換を中止しました : 完了 %1 件、残り %2 件</source>
        <translation>[Stopped]The conversion was stopped: %1 done, %2 left</translation>
    </message>
    <message>
        <source>[中止]復元を中止しました : 完了 %1 件、残り %2 件</source>
        <translation>[Stopped]The restore was stopped: %1 done, %2 left</translation>
    </message>
    <message>
        <source>変換処理を中止しました。</source>
        <translation>The conversion was stopped.</translation>
    </message>
    <message>
        <source>復元処理を中止しました。</source>
        <translation>The restore was stopped.</translation>
    </message>
    <message>
        <source>[◆エラー]復元ログ sorakin.log の書き込み失敗 : %1</source>
        <translation>[◆Error]Writing the undo log sorakin.log failed : %1</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>次のように変換します。変換しますか？</source>
        <translation>These names will change. Convert?</translation>
    </message>
    <message>
        <source>変換する</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>変換される項目：%1 件</source>
        <translation>Items to convert: %1</translation>
    </message>
    <message>
        <source>&#x3000;変換できない項目：%1 件</source>
        <translation>   Items that cannot be converted: %1</translation>
    </message>
    <message>
        <source>(変更なし)</source>
        <translation>(unchanged)</translation>
    </message>
    <message>
        <source>変換前の名前</source>
        <translation>Name now</translation>
    </message>
    <message>
        <source>変換後の名前</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>タグ</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>変換の一覧</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>項目ごとの今の名前、変換後の名前とフォルダです</source>
        <translation>Each item&apos;s name now, its name once converted, and its folder</translation>
    </message>
    <message>
        <source>一覧のとおりに変換します</source>
        <translation>Convert as listed</translation>
    </message>
    <message>
        <source>何も変換せずに閉じます</source>
        <translation>Close without converting anything</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>変換するファイルを選択します (ドラッグ&amp;ドロップ可)</source>
        <translation>Choose the files to convert (or drag and drop them)</translation>
    </message>
    <message>
        <source>復元(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>直前の変換を元に戻します</source>
        <translation>Undo the last conversion</translation>
    </message>
    <message>
        <source>ヘルプ(F1)...</source>
        <translation>Help (F1)...</translation>
    </message>
    <message>
        <source>ヘルプファイルを開きます</source>
        <translation>Open the help</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ソフトを終了します</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>情報ウィンドウの表示/非表示を切り換えます</source>
        <translation>Show or hide the information window</translation>
    </message>
    <message>
        <source>復元用ログファイルを開きます</source>
        <translation>Open the restore log file</translation>
    </message>
    <message>
        <source>復元用ログファイルを削除します</source>
        <translation>Delete the restore log file</translation>
    </message>
    <message>
        <source>ローマ字に変換します</source>
        <translation>Convert into romaji</translation>
    </message>
    <message>
        <source>半角カタカナに変換します</source>
        <translation>Convert into half-width katakana</translation>
    </message>
    <message>
        <source>音楽ファイル等のタグデータを変換します</source>
        <translation>Convert the tags of music files as well</translation>
    </message>
    <message>
        <source>変換前の置き換え設定ファイルを編集します</source>
        <translation>Edit the replacements made before conversion</translation>
    </message>
    <message>
        <source>変換後の置き換え設定ファイルを編集します</source>
        <translation>Edit the replacements made after conversion</translation>
    </message>
    <message>
        <source>ファイル名の変換後の置き換え設定ファイルを編集します</source>
        <translation>Edit the replacements made in file names after conversion</translation>
    </message>
    <message>
        <source>変換前に確認ダイアログを表示します</source>
        <translation>Ask before converting</translation>
    </message>
    <message>
        <source>復元前に確認ダイアログを表示します</source>
        <translation>Ask before restoring</translation>
    </message>
    <message>
        <source>変換・復元後にダイアログを表示します</source>
        <translation>Show a notice when a conversion or restore is finished</translation>
    </message>
    <message>
        <source>作者Webページを開きます</source>
        <translation>Open the author&apos;s web page</translation>
    </message>
    <message>
        <source>作者宛にメールを作成します</source>
        <translation>Write a mail to the author</translation>
    </message>
    <message>
        <source>バージョン情報を表示します</source>
        <translation>Show the version</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>終了(&amp;X)	Alt+F4</source>
        <translation>E&amp;xit	Alt+F4</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>情報ウィンドウ(&amp;I)</source>
        <translation>&amp;Information Window</translation>
    </message>
    <message>
        <source>表示する(&amp;V)...	Ctrl+I</source>
        <translation>&amp;Show...	Ctrl+I</translation>
    </message>
    <message>
        <source>復元用ログファイル(&amp;L)</source>
        <translation>Restore &amp;Log File</translation>
    </message>
    <message>
        <source>表示する(&amp;V)...</source>
        <translation>&amp;Show...</translation>
    </message>
    <message>
        <source>ログデータを削除する(&amp;D)</source>
        <translation>&amp;Delete the Log Data</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>変換(&amp;C)</source>
        <translation>&amp;Conversion</translation>
    </message>
    <message>
        <source>ローマ字(&amp;R)</source>
        <translation>&amp;Romaji</translation>
    </message>
    <message>
        <source>半角カタカナ(&amp;K)</source>
        <translation>Half-width &amp;Katakana</translation>
    </message>
    <message>
        <source>タグの変換を行う(&amp;T)</source>
        <translation>Convert &amp;Tags</translation>
    </message>
    <message>
        <source>変換前置き換え(&amp;B)...</source>
        <translation>&amp;Before Conversion...</translation>
    </message>
    <message>
        <source>変換後置き換え(&amp;A)...</source>
        <translation>&amp;After Conversion...</translation>
    </message>
    <message>
        <source>ファイル名変換後置き換え(&amp;F)...</source>
        <translation>&amp;File Names after Conversion...</translation>
    </message>
    <message>
        <source>確認ダイアログ(&amp;D)</source>
        <translation>Confirmation &amp;Dialogs</translation>
    </message>
    <message>
        <source>変換前に確認ダイアログを表示する(&amp;C)</source>
        <translation>Ask before &amp;Converting</translation>
    </message>
    <message>
        <source>復元前に確認ダイアログを表示する(&amp;R)</source>
        <translation>Ask before &amp;Restoring</translation>
    </message>
    <message>
        <source>変換・復元後にダイアログを表示する(&amp;A)</source>
        <translation>Notice &amp;after Converting or Restoring</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヘルプファイルを開く(&amp;O)...	F1</source>
        <translation>&amp;Open Help...	F1</translation>
    </message>
    <message>
        <source>作者Webページ(&amp;W)...</source>
        <translation>Author&apos;s &amp;Web Page...</translation>
    </message>
    <message>
        <source>メールを送る(&amp;M)...</source>
        <translation>Send &amp;Mail...</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>フォルダの中のファイルやフォルダもすべて変換します</source>
        <translation>Convert every file and folder inside a folder as well</translation>
    </message>
    <message>
        <source>変換前に変換後の名前の一覧を表示します</source>
        <translation>List the new names before converting</translation>
    </message>
    <message>
        <source>フォルダの中も変換する(&amp;S)</source>
        <translation>Convert Inside &amp;Subfolders</translation>
    </message>
    <message>
        <source>変換前に結果を一覧表示する(&amp;P)</source>
        <translation>&amp;Preview the New Names Before Converting</translation>
    </message>
    <message>
        <source>変換するフォルダを選択します (ドラッグ&amp;ドロップ可)</source>
        <translation>Choose the folders to convert (or drag and drop them)</translation>
    </message>
    <message>
        <source>開く（変換）(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open (Convert)...	Ctrl+O</translation>
    </message>
    <message>
        <source>フォルダを開く（変換）(&amp;F)...	Ctrl+Shift+O</source>
        <translation>Open &amp;Folders (Convert)...	Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>置き換え(&amp;E)</source>
        <translation>R&amp;eplacements</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>復元</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>KAKASI の辞書で読み方を調べます</source>
        <translation>Read names with KAKASI's dictionary</translation>
    </message>
    <message>
        <source>MeCab の辞書で読み方を調べます</source>
        <translation>Read names with MeCab's dictionary</translation>
    </message>
    <message>
        <source>KAKASI が書くとおりのローマ字にします</source>
        <translation>Write romaji as KAKASI writes it</translation>
    </message>
    <message>
        <source>ヘボン式で書きます (長音は書きません)</source>
        <translation>Write Hepburn romaji, long vowels unmarked</translation>
    </message>
    <message>
        <source>ヘボン式で、長音に記号を付けて書きます</source>
        <translation>Write Hepburn romaji with macrons on long vowels</translation>
    </message>
    <message>
        <source>かなをキーで打つとおりに書きます</source>
        <translation>Write romaji as kana are typed on a keyboard</translation>
    </message>
    <message>
        <source>ローマ字は小文字、英字は元のままにします</source>
        <translation>Romaji in lower case, Latin letters as written</translation>
    </message>
    <message>
        <source>単語の最初の文字を大文字にします</source>
        <translation>Capitalise the first letter of each word</translation>
    </message>
    <message>
        <source>英字もすべて小文字にします</source>
        <translation>Write every letter in lower case</translation>
    </message>
    <message>
        <source>辞書が分けたとおりに単語を区切ります</source>
        <translation>Put spaces where the dictionary splits words</translation>
    </message>
    <message>
        <source>語尾は単語につなげ、助詞は離して書きます</source>
        <translation>Join endings to their words, keep particles apart</translation>
    </message>
    <message>
        <source>単語の間に空白を入れません</source>
        <translation>Put no spaces between words</translation>
    </message>
    <message>
        <source>助詞の は・へ・を を発音どおりに書きます</source>
        <translation>Write the particles ha, he, wo as spoken</translation>
    </message>
    <message>
        <source>読み方の辞書(&amp;Y)</source>
        <translation>&amp;Reading Engine</translation>
    </message>
    <message>
        <source>KAKASI(&amp;K)</source>
        <translation>&amp;KAKASI</translation>
    </message>
    <message>
        <source>MeCab(&amp;M)</source>
        <translation>&amp;MeCab</translation>
    </message>
    <message>
        <source>ローマ字の書き方(&amp;R)</source>
        <translation>Romaji &amp;Style</translation>
    </message>
    <message>
        <source>KAKASI のまま(&amp;K)</source>
        <translation>As &amp;KAKASI Writes It</translation>
    </message>
    <message>
        <source>ヘボン式(&amp;H)</source>
        <translation>&amp;Hepburn</translation>
    </message>
    <message>
        <source>ヘボン式（長音記号）(&amp;M)</source>
        <translation>Hepburn with &amp;Macrons</translation>
    </message>
    <message>
        <source>ワープロ式(&amp;W)</source>
        <translation>&amp;Wapuro (as Typed)</translation>
    </message>
    <message>
        <source>大文字・小文字はそのまま(&amp;A)</source>
        <translation>Case &amp;As Written</translation>
    </message>
    <message>
        <source>単語の頭を大文字(&amp;T)</source>
        <translation>&amp;Title Case</translation>
    </message>
    <message>
        <source>すべて小文字(&amp;L)</source>
        <translation>&amp;Lower Case</translation>
    </message>
    <message>
        <source>単語の区切りはそのまま(&amp;S)</source>
        <translation>&amp;Spaces as Split</translation>
    </message>
    <message>
        <source>単語ごとに区切る(&amp;B)</source>
        <translation>Spaces &amp;Between Words</translation>
    </message>
    <message>
        <source>区切らない(&amp;N)</source>
        <translation>&amp;No Spaces</translation>
    </message>
    <message>
        <source>助詞 は・へ・を を wa・e・o と書く(&amp;P)</source>
        <translation>&amp;Particles as Spoken (wa, e, o)</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>メッセージ</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>情報ウィンドウ</source>
        <translation>Information Window</translation>
    </message>
    <message>
        <source>変換するファイルを選択してください。</source>
        <translation>Choose the files to convert.</translation>
    </message>
    <message>
        <source>ヘルプファイルを開きますか？</source>
        <translation>Open the help?</translation>
    </message>
    <message>
        <source>メールソフトを起動しますか？</source>
        <translation>Start the mail program?</translation>
    </message>
    <message>
        <source>設定の変更内容はソフトの再起動後反映されます。</source>
        <translation>The changed settings take effect when the program is started again.</translation>
    </message>
    <message>
        <source>元に戻せる変換はありません。</source>
        <translation>There is no conversion to undo.</translation>
    </message>
    <message>
        <source>ファイルを開けませんでした。</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>上のパスを指定すれば、テキストエディタやWebブラウザで開けます。</source>
        <translation>A text editor or a web browser can open it at the path above.</translation>
    </message>
    <message>
        <source>この種類のファイルを開くソフトは、デスクトップの設定で決められます。</source>
        <translation>The desktop&apos;s settings choose the program that opens files of this kind.</translation>
    </message>
    <message>
        <source>Webページを開けませんでした。</source>
        <translation>The web page could not be opened.</translation>
    </message>
    <message>
        <source>Webページを見るにはWebブラウザが必要です。</source>
        <translation>A web browser is needed to see the web page.</translation>
    </message>
    <message>
        <source>メールソフトを起動できませんでした。</source>
        <translation>The mail program could not be started.</translation>
    </message>
    <message>
        <source>メールを送るにはメールソフトが必要です。</source>
        <translation>A mail program is needed to send mail.</translation>
    </message>
    <message>
        <source>選択したファイルを変換しますか？</source>
        <translation>Convert the chosen files?</translation>
    </message>
    <message>
        <source>ログファイルを削除すると、以前変換したファイルの変更は元に戻せなくなります。</source>
        <translation>Once the log file is deleted, earlier conversions can no longer be undone.</translation>
    </message>
    <message>
        <source>ファイルを削除しますか？</source>
        <translation>Delete the file?</translation>
    </message>
    <message>
        <source>別のSorakinが同じフォルダで変換または復元を実行中です。</source>
        <translation>Another Sorakin is converting or restoring in the same folder.</translation>
    </message>
    <message>
        <source>終わってからもう一度実行してください。</source>
        <translation>Try again when it has finished.</translation>
    </message>
    <message>
        <source>Webページ ： %1</source>
        <translation>Web page : %1</translation>
    </message>
    <message>
        <source>Eメール ： %1</source>
        <translation>Mail : %1</translation>
    </message>
    <message>
        <source>実行フォルダ ： %1</source>
        <translation>Start folder : %1</translation>
    </message>
    <message>
        <source>使用ライブラリ ： %1</source>
        <translation>Libraries : %1</translation>
    </message>
    <message>
        <source>ライセンス ： %1</source>
        <translation>Licence : %1</translation>
    </message>
    <message>
        <source>変換または復元の実行中です。</source>
        <translation>A conversion or a restore is running.</translation>
    </message>
    <message>
        <source>終わってからもう一度ドロップしてください。</source>
        <translation>Drop again once it has finished.</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>実行中の処理を、いま処理している項目が終わったところで中止します (Esc)</source>
        <translation>Stops the running job once the item in hand is done (Esc)</translation>
    </message>
    <message>
        <source>実行中の処理を中止して終了しますか？</source>
        <translation>Stop the running job and quit?</translation>
    </message>
    <message>
        <source>「いいえ」を選ぶと、処理が終わってから終了します。</source>
        <translation>Choose No to quit once the job has finished.</translation>
    </message>
    <message>
        <source>変換するフォルダを選択してください。</source>
        <translation>Choose the folders to convert.</translation>
    </message>
    <message>
        <source>選択したフォルダを変換しますか？</source>
        <translation>Convert the chosen folders?</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>変換と復元の記録を表示します</source>
        <translation>Shows what was converted and restored</translation>
    </message>
    <message>
        <source>ページ</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>表示するページを選びます</source>
        <translation>Choose the page to show</translation>
    </message>
    <message>
        <source>変換と復元の記録です。行を選んでコピーできます。</source>
        <translation>What was converted and restored. Lines can be selected and copied.</translation>
    </message>
    <message>
        <source>ファイルやフォルダをドロップすると、名前をローマ字か半角カタカナに変換します</source>
        <translation>Drop files or folders here to turn their names into romaji or half-width katakana</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
